// Files chosen in a folder named beyond ASCII ("Größe Ω": Ω has no Windows-1252 form)
// through the toolkit's own file dialogs: the path a dialog gives reaches the file whole,
// on both hosts, for every file the main window writes or reads.

#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <string>

#include "common/Platform.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace platform = common::platform;
using kelvrintest::Find;
using kelvrintest::KelvrinFixture;

TEST(PathsBeyondAscii, FilesChosenInTheFileDialogsAreWrittenAndReadWhole) {
    KelvrinFixture fixture;
    kelvrin::shell::MainWindow& window = fixture.Start();
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "3"));
    fixture.prompts.realFileDialogs = true;
    const fs::path folder =
        platform::ToPath(fixture.TempFile("")) / platform::ToPath(guitest::kFolderBeyondAscii);
    fs::create_directory(folder);
    const std::string aiText = platform::PathText(folder / "ai.txt");
    const std::string profile = platform::PathText(folder / "mine.vuz");
    const auto choose = [&window](const char* entry, const std::string& file) {
        return guitest::ChooseInFileDialog([&] { Find<QAction>(&window, entry)->trigger(); }, file);
    };

    // Save AI and Export Profile write into the folder.
    EXPECT_TRUE(choose("saveAiAction", aiText));
    EXPECT_TRUE(choose("exportProfileAction", profile));
    guitest::ExpectNoFileFailureTold(fixture.prompts);
    EXPECT_NE(testsupport::readFile(folder / "ai.txt").find("weight ARASWORD 3"),
              std::string::npos);
    const std::string exported = testsupport::readFile(folder / "mine.vuz");
    EXPECT_EQ(exported, testsupport::readFile(platform::ToPath(store.Path())));

    // Import AI and Import Profile read from it.
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "9"));
    fixture.prompts.yesNoAnswers.push_back(true);
    EXPECT_TRUE(choose("importAiTextAction", aiText));
    guitest::ExpectNoFileFailureTold(fixture.prompts);
    EXPECT_EQ(store.Read("ARASWORD", "weight"), "3");
    ASSERT_TRUE(store.Write("ARASWORD", "weight", "9"));
    EXPECT_TRUE(choose("importProfileAction", profile));
    guitest::ExpectNoFileFailureTold(fixture.prompts);
    EXPECT_EQ(testsupport::readFile(platform::ToPath(store.Path())), exported);
}

}  // namespace
