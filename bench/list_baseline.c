/* list_baseline FOLDER: the least any start from fast-load lists has to do, written as a
 * small C program: read each "*.udf" list of FOLDER with one read and split it into its
 * fields. catalogue_process_bench times `vuz-cli catalogue` from lists against it.
 *
 * A list is the archive's file name, three 32-bit little-endian counts (units, weapons,
 * build-menu entries), then per unit 14 zero-terminated fields and a counted run of weapon
 * names, per weapon 3 fields, per entry 4 fields. Every field is found by its end (which
 * touches every byte) and its start and length noted in its record; nothing is kept past
 * the record. Checks only what keeps it inside its buffer. Plain C with the C library
 * alone, so its start costs what a program's start cannot avoid. Prints the lists,
 * records, fields and field bytes it found. */
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct Totals {
    size_t lists, records, fields, fieldBytes;
};

/* A field as a record would hold it. */
struct Field {
    const char* text;
    size_t length;
};

struct Splitter {
    const char* pos;
    const char* end;
    struct Totals* totals;
};

/* The next zero-terminated field (the last may end with the bytes); 0 at the end. */
static int NextField(struct Splitter* in, struct Field* field) {
    if (in->pos >= in->end) return 0;
    const char* nul = memchr(in->pos, 0, (size_t)(in->end - in->pos));
    const char* stop = nul ? nul : in->end;
    field->text = in->pos;
    field->length = (size_t)(stop - in->pos);
    in->pos = nul ? nul + 1 : in->end;
    ++in->totals->fields;
    in->totals->fieldBytes += field->length;
    return 1;
}

static int NextCount(struct Splitter* in, uint32_t* count) {
    if (in->end - in->pos < 4) return 0;
    const unsigned char* p = (const unsigned char*)in->pos;
    *count = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    in->pos += 4;
    return *count <= 0x7FFFFFFFu;
}

/* `count` records of `fields` fields each (at most 14). */
static int SplitRecords(struct Splitter* in, uint32_t count, int fields) {
    struct Field record[14];
    for (uint32_t r = 0; r < count; ++r) {
        for (int f = 0; f < fields; ++f)
            if (!NextField(in, &record[f])) return 0;
        ++in->totals->records;
    }
    return 1;
}

static int SplitUnits(struct Splitter* in, uint32_t count) {
    for (uint32_t r = 0; r < count; ++r) {
        uint32_t weapons = 0;
        if (!SplitRecords(in, 1, 14) || !NextCount(in, &weapons) || !SplitRecords(in, weapons, 1))
            return 0;
    }
    return 1;
}

static int IsListName(const char* name) {
    const size_t n = strlen(name);
    if (n < 4) return 0;
    const char* e = name + n - 4;
    return e[0] == '.' && (e[1] | 0x20) == 'u' && (e[2] | 0x20) == 'd' && (e[3] | 0x20) == 'f';
}

static void SplitList(const char* path, char** buffer, size_t* capacity, struct Totals* totals) {
    FILE* f = fopen(path, "rb");
    if (!f) return;
    fseek(f, 0, SEEK_END);
    const long length = ftell(f);
    fseek(f, 0, SEEK_SET);
    const size_t size = length > 0 ? (size_t)length : 0;
    if (size > *capacity) {
        free(*buffer);
        *buffer = malloc(size);
        *capacity = *buffer ? size : 0;
    }
    const size_t got = *buffer ? fread(*buffer, 1, size, f) : 0;
    fclose(f);
    if (got != size) return;
    ++totals->lists;
    struct Splitter in = {*buffer, *buffer + size, totals};
    struct Field name;
    uint32_t units = 0, weapons = 0, entries = 0;
    if (!NextField(&in, &name) || name.length == 0) return;
    if (!NextCount(&in, &units) || !NextCount(&in, &weapons) || !NextCount(&in, &entries)) return;
    if (SplitUnits(&in, units) && SplitRecords(&in, weapons, 3)) SplitRecords(&in, entries, 4);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: list_baseline FOLDER\n");
        return 1;
    }
    struct Totals totals = {0, 0, 0, 0};
    char* buffer = NULL;
    size_t capacity = 0;
    char path[4096];
    DIR* folder = opendir(argv[1]);
    if (folder) {
        for (struct dirent* entry = readdir(folder); entry; entry = readdir(folder)) {
            if (!IsListName(entry->d_name)) continue;
            if (snprintf(path, sizeof path, "%s/%s", argv[1], entry->d_name) >= (int)sizeof path)
                continue;
            SplitList(path, &buffer, &capacity, &totals);
        }
        closedir(folder);
    }
    free(buffer);
    printf("%lu lists, %lu records, %lu fields, %lu bytes\n", (unsigned long)totals.lists,
           (unsigned long)totals.records, (unsigned long)totals.fields,
           (unsigned long)totals.fieldBytes);
    return 0;
}
