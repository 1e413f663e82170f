// Grabs Kelvrin's windows on the demo installation into PNG files, to look at them: the
// splash, the directory chooser after a click on a folder, the progress window during a
// scan, the main window at its design size with a unit's picture and the tree open, the
// list filtered with several rows selected and the dialog for them, the weight and limit
// dialog as it opens (the focus in the weight box) and with its sliders moved, the
// preview, the about box, a unit without its picture, and the message a store that cannot
// be written gives. Run under a display (xvfb-run) with the folder to write to:
//   kelvrin_screens OUT_FOLDER

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>

#include "common/gui/QtPrompts.h"

#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/profile/ProfileStore.h"
#include "kelvrin/shell/AboutBox.h"
#include "kelvrin/shell/DirectoryChooser.h"
#include "kelvrin/shell/ScanProgressWindow.h"
#include "kelvrin/shell/SplashWindow.h"
#include "kelvrin/shell/WeightDialog.h"
#include "kelvrin/shell/tests/KelvrinTestSupport.h"

namespace {

QString g_out;

// The window's grab under a plain strip with its caption: a virtual display without a
// window manager draws no title bars.
void Save(QWidget* widget, const char* name) {
    QCoreApplication::processEvents();
    const QString path = QDir(g_out).filePath(QString::fromLatin1(name));
    const QPixmap grab = widget->grab();
    const bool titled = !widget->windowFlags().testFlag(Qt::FramelessWindowHint);
    const int strip = titled ? 22 : 0;
    QPixmap shot(grab.width(), grab.height() + strip);
    shot.fill(QColor(40, 60, 110));
    {
        QPainter painter(&shot);
        painter.drawPixmap(0, strip, grab);
        if (titled) {
            painter.setPen(Qt::white);
            painter.drawText(QRect(6, 0, grab.width() - 12, strip), Qt::AlignVCenter,
                             widget->windowTitle());
        }
    }
    if (!shot.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::printf("%s\n", qPrintable(path));
}

int RowOf(QTreeView* list, const QString& name) {
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, 0).data().toString() == name) return row;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvrin_screens OUT_FOLDER\n");
        return 2;
    }
    // The folder as the system gave it (on Windows from the UTF-16 command line).
    g_out = QCoreApplication::arguments().at(1);
    QDir().mkpath(g_out);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);

    {
        kelvrin::shell::SplashWindow splash(60000);
        splash.show();
        Save(&splash, "splash.png");
    }

    kelvrintest::KelvrinFixture fixture;
    {
        kelvrin::shell::DirectoryChooser chooser(fixture.ProgramFolder(), nullptr);
        chooser.OpenFolder(fixture.TakDirectory());
        chooser.show();
        // A single click on the first folder below makes it the one "OK" uses.
        auto* folderList = chooser.findChild<QListWidget*>(QStringLiteral("folderList"));
        const int below = folderList->currentRow() + 1;
        if (below < folderList->count())
            QTest::mouseClick(folderList->viewport(), Qt::LeftButton, {},
                              folderList->visualItemRect(folderList->item(below)).center());
        Save(&chooser, "chooser.png");
    }

    // The first start runs the due scan: the progress window is grabbed while it extracts.
    kelvrin::shell::StartupWorker& worker = fixture.NewWorker();
    worker.StartProgram();
    if (kelvrin::shell::ScanProgressWindow* progress = worker.ProgressWindow()) {
        bool grabbed = false;
        QObject::connect(progress, &QWidget::windowTitleChanged, [&](const QString& title) {
            if (grabbed || !title.startsWith(QStringLiteral("Extracting"))) return;
            if (progress->ProgressBar()->value() < 3) return;
            grabbed = true;
            Save(progress, "progress.png");
        });
    }
    kelvrin::shell::MainWindow* window = fixture.WaitForMainWindow();
    if (window == nullptr) return 1;

    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("unitTree"));
    auto* list = window->findChild<QTreeView*>(QStringLiteral("unitList"));
    // A few weights, then a click on the root reloads the list with its chances.
    kelvrin::ProfileStore store(fixture.ProgramFolder());
    for (const char* unit : {"araknight", "ARASWORD", "TARHAND", "VERPIKE", "zonwolf"})
        store.Write(unit, "weight", "2.5");
    store.Write("ARAMAGE", "weight", "5");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    const int row = RowOf(list, QStringLiteral("araknight"));
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 1)).center());
    Save(window, "main.png");

    // The filter box narrowing the list to the monarchs, all of them selected.
    if (auto* box = window->findChild<QLineEdit*>(QStringLiteral("FilterBox"))) {
        QTest::keyClicks(box, QStringLiteral("monarch"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 1)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          list->visualRect(list->model()->index(2, 1)).center());
        Save(window, "filtered.png");
        const QPoint selected = list->visualRect(list->model()->index(1, 1)).center();
        kelvrintest::AnswerModal<kelvrin::shell::WeightDialog>(
            [&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, selected); },
            [&](kelvrin::shell::WeightDialog& dialog) {
                Save(&dialog, "dialog_many.png");
                dialog.reject();
            });
        box->clear();
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 1)).center());
    }

    const QPoint point = list->visualRect(list->model()->index(row, 1)).center();
    kelvrintest::AnswerModal<kelvrin::shell::WeightDialog>(
        [&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, point); },
        [&](kelvrin::shell::WeightDialog& dialog) {
            Save(&dialog, "dialog_focus.png");
            dialog.WeightSlider()->setFocus();
            dialog.WeightSlider()->setValue(250);
            dialog.LimitSlider()->setValue(5);
            Save(&dialog, "dialog.png");
            dialog.reject();
        });

    window->findChild<QAction*>(QStringLiteral("togglePreviewAction"))->trigger();
    Save(window, "preview.png");
    window->findChild<QAction*>(QStringLiteral("togglePreviewAction"))->trigger();

    window->findChild<QAction*>(QStringLiteral("showAboutAction"))->trigger();
    if (auto* about = window->findChild<kelvrin::shell::AboutBox*>()) Save(about, "about.png");

    // A unit without its build picture: "Unit Pic Not Found!" over the cleared box.
    for (const auto& entry :
         std::filesystem::directory_iterator(kelvrin::BuildPicFolder(fixture.ProgramFolder())))
        std::filesystem::remove(entry.path());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 1)).center());
    Save(window, "notfound.png");

    // A store made read-only: a click on a check box is not saved, and the message says so,
    // shown here as the program shows it.
    std::filesystem::permissions(store.Path(), std::filesystem::perms::owner_read);
    fixture.prompts.messages.clear();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(first.left() + first.height() / 2 + 2, first.center().y()));
    std::filesystem::permissions(store.Path(), std::filesystem::perms::owner_all);
    if (!fixture.prompts.messages.empty()) {
        const auto told = fixture.prompts.messages.front();
        common::gui::QtPrompts shown;
        guitest::AnswerModalWidget([&] { shown.Message(told.title, told.text, told.icon); },
                                   [](QWidget* box) {
                                       Save(box, "readonly.png");
                                       qobject_cast<QDialog*>(box)->accept();
                                       return true;
                                   });
    }
    return 0;
}
