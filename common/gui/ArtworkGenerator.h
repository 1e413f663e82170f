#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

// The main of the artwork generators of both programs: each picture drawn and written as a
// PNG file into the one folder the command line names. Header only, as ArtworkCanvas.h.
namespace common::gui::artwork {

// One file of a program's artwork: its name in the folder, and what draws it.
struct ArtworkFile {
    QString name;
    std::function<QImage()> draw;
};

// The files of every program's artwork: the background tile "tile.png", the window icon
// in the sizes the programs install ("STEM-64.png", "STEM-32.png", "STEM-16.png") and the
// splash picture "splash.png".
inline std::vector<ArtworkFile> ProgramArtwork(const QString& stem,
                                               const std::function<QImage()>& tile,
                                               const std::function<QImage(int)>& icon,
                                               const std::function<QImage()>& splash) {
    std::vector<ArtworkFile> files = {{QStringLiteral("tile.png"), tile}};
    for (int size : {64, 32, 16})
        files.push_back(
            {QStringLiteral("%1-%2.png").arg(stem).arg(size), [icon, size] { return icon(size); }});
    files.push_back({QStringLiteral("splash.png"), splash});
    return files;
}

// Adds the pictures 1 to `count` of an image list, drawn by `draw` of the picture's number,
// as the files `pattern` names with the number for "%1" ("tree%1.png").
inline void AddNumbered(std::vector<ArtworkFile>& files, const QString& pattern, int count,
                        const std::function<QImage(int)>& draw) {
    for (int i = 1; i <= count; ++i)
        files.push_back({pattern.arg(i), [draw, i] { return draw(i); }});
}

// Writes `image` as a PNG file named `name` into `folder`; says so on stderr when it
// cannot.
inline bool Save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Runs the generator `tool` ("vuz_make_artwork OUT_FOLDER"): draws `files` in turn into the
// folder, made where missing. 0 when every file was written; 1 at the first that could not
// be; 2, with the usage on stderr, when the command line names no single folder.
inline int GenerateArtwork(int& argc, char** argv, const char* tool,
                           const std::vector<ArtworkFile>& files) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER\n", tool);
        return 2;
    }
    // The folder as the system gave it (on Windows from the UTF-16 command line).
    const QString folder = QCoreApplication::arguments().at(1);
    QDir().mkpath(folder);
    for (const ArtworkFile& file : files)
        if (!Save(file.draw(), folder, file.name)) return 1;
    return 0;
}

}  // namespace common::gui::artwork
