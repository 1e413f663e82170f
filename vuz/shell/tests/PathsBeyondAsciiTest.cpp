// Files chosen in a folder named beyond ASCII ("Größe Ω": Ω has no Windows-1252 form)
// through the toolkit's own file dialogs: the path a dialog gives reaches the file whole,
// on both hosts, for every file the main window writes or reads.

#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <string>

#include "common/Platform.h"
#include "vuz/shell/tests/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace platform = common::platform;
using shelltest::Find;
using shelltest::ShellFixture;

TEST(PathsBeyondAscii, FilesChosenInTheFileDialogsAreWrittenAndReadWhole) {
    ShellFixture fixture;
    vuz::shell::MainWindow& window = fixture.Start();
    fixture.prompts.realFileDialogs = true;
    const fs::path folder =
        platform::ToPath(fixture.Folder()) / platform::ToPath(guitest::kFolderBeyondAscii);
    fs::create_directory(folder);
    const std::string aiText = platform::PathText(folder / "ai.txt");
    const std::string profile = platform::PathText(folder / "mine.vuz");
    const auto choose = [&window](const char* entry, const std::string& file) {
        return guitest::ChooseInFileDialog([&] { Find<QAction>(&window, entry)->trigger(); }, file);
    };

    // Save AI (every unit switched on, so the text names them) and Export AI Profile write
    // into the folder.
    Find<QAction>(&window, "switchAllOnAction")->trigger();
    EXPECT_TRUE(choose("saveAiAction", aiText));
    EXPECT_TRUE(choose("exportProfileAction", profile));
    guitest::ExpectNoFileFailureTold(fixture.prompts);
    EXPECT_NE(testsupport::readFile(folder / "ai.txt").find("ARMBULL"), std::string::npos);
    EXPECT_EQ(testsupport::readFile(folder / "mine.vuz"),
              testsupport::readFile(platform::ToPath(fixture.StorePath())));

    // Import AI Text and Import AI Profile read from it.
    fixture.prompts.messages.clear();
    EXPECT_TRUE(choose("importAiTextAction", aiText));
    ASSERT_EQ(fixture.prompts.messages.size(), 1u);
    EXPECT_NE(fixture.prompts.messages[0].text.find("imported"), std::string::npos)
        << fixture.prompts.messages[0].text;
    fixture.prompts.yesNoAnswers.push_back(true);
    EXPECT_TRUE(choose("importProfileAction", profile));
    guitest::ExpectNoFileFailureTold(fixture.prompts);
    EXPECT_EQ(testsupport::readFile(platform::ToPath(fixture.StorePath())),
              testsupport::readFile(folder / "mine.vuz"));
}

}  // namespace
