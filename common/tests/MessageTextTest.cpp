// Messages that hold Windows-1252 text and UTF-8 paths side by side.

#include <gtest/gtest.h>

#include <string>

#include "common/AiTextLines.h"
#include "common/MessageText.h"
#include "common/Platform.h"
#include "common/ProfileStore.h"

namespace {

using common::MessagePath;
using common::MessageUtf8;
using common::PlainMessage;

std::string Host(std::string path) {
    for (char& c : path)
        if (c == '/') c = common::platform::kPathSeparator;
    return path;
}

// A path is set apart as UTF-8 with the host's separators; the plain message is the text
// as it was put together, byte for byte.
TEST(MessageText, APathIsSetApartWithTheHostsSeparators) {
    const std::string path = "C:/Users/zo\xc3\xab/ai.txt";
    const std::string message = "Unit \x80 " + MessagePath(path) + " done";
    EXPECT_EQ(message, "Unit \x80 \x01" + Host(path) + "\x02 done");
    EXPECT_EQ(PlainMessage(message), "Unit \x80 " + Host(path) + " done");
}

// An error text is set apart unchanged, slashes that are no separators included; marks
// inside a part (a message placed in another) do not end it early.
TEST(MessageText, AnErrorTextIsSetApartUnchanged) {
    EXPECT_EQ(MessageUtf8("I/O error"), "\x01I/O error\x02");
    EXPECT_EQ(MessageUtf8("cannot write " + MessagePath("/x") + ": denied"),
              "\x01"
              "cannot write " +
                  Host("/x") + ": denied\x02");
    EXPECT_EQ(PlainMessage(""), "");
}

// The messages of failed writes keep the path and the system's reason apart from their own
// text.
TEST(MessageText, FailureMessagesSetTheirPathsApart) {
    const std::string path =
        "/home/zo\xc3\xab/Gr\xc3\xb6\xc3\x9f"
        "e \xce\xa9/ai.txt";
    EXPECT_EQ(common::AiWriteFailure(path, "No such file or directory"),
              "The AI file \x01" + Host(path) +
                  "\x02 could not be written: \x01No such file or directory\x02");
    const std::string error = "cannot write /home/zo\xc3\xab/ov.ini: Permission denied";
    EXPECT_EQ(PlainMessage(common::StoreWriteFailure(error)),
              "Your change to the AI profile was not saved: " + error);
    EXPECT_NE(common::StoreWriteFailure(error).find("\x01" + error + "\x02"), std::string::npos);
    EXPECT_NE(common::StoreNotWritable(error).find("\x01" + error + "\x02"), std::string::npos);
}

}  // namespace
