// tools/check-layers: the developer check that CI runs before the tests. It is
// run on small trees written here and on the repository itself.

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

// The exit code stays at -1 when the script gave no proper result, which keeps a missing
// interpreter apart from a check that ran and found something.
struct CheckResult {
    int exitCode = -1;
    QString output;
};

// Runs the script on the tree at the given root and waits up to a minute. A failed start, a
// timeout or a crash all return the default result with -1.
CheckResult RunCheck(const QString& root)
{
    QProcess process;
    // Puts error output into the same stream, so that messages are found wherever the script
    // prints them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("python3"),
                  {QStringLiteral(QVX_SOURCE_DIR "/tools/check-layers"), root});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// One including file, the path it includes, and whether the check should accept the pair.
struct IncludeCase {
    const char* file;
    const char* include;
    bool passes;
};

} // namespace

TEST(LayerCheck, IncludesAreJudgedByTheLayerOrder)
{
    const IncludeCase cases[] = {
        // Down and within the own folder.
        {"src/model/Page.cpp", "definitions/Spec.h", true},
        {"src/model/Page.cpp", "model/Other.h", true},
        {"src/project/Book.cpp", "pagedata/Import.h", true},
        {"src/app/Main.cpp", "frame/Frame.h", true},
        {"src/model/Page.cpp", "Beside.h", true},
        // Up.
        {"src/model/Page.cpp", "project/CBook.h", false},
        {"src/platform/Rect.h", "shared/CKD_RectW.h", false},
        {"src/foundation/Folders.cpp", "ui/Theme.h", false},
        // Beside: the application folders see only the ones before them.
        {"src/dialogs/Options.cpp", "editor/PageView.h", false},
        {"src/organizer/Organizer.cpp", "frame/MainFrame.h", false},
        // The windows of a lower folder sit in the ui layer.
        {"src/model/widgets/PageWindow.cpp", "ui/Theme.h", true},
        {"src/model/widgets/PageWindow.cpp", "project/CBook.h", true},
        {"src/model/Page.cpp", "model/widgets/PageWindow.h", false},
        {"src/shared/Thumbs.cpp", "shared/widgets/ThumbView.h", false},
        {"src/model/widgets/PageWindow.cpp", "editor/PageView.h", false},
        // The service program sees only platform and shared.
        {"src/service/Render.cpp", "shared/TextLayout.h", true},
        {"src/service/Render.cpp", "model/CQVXBox.h", false},
        {"src/shared/Text.cpp", "service/Render.h", false},
        // Tests follow the folder they test and may use the test helpers.
        {"tests/model/PageTest.cpp", "support/FakeModelServices.h", true},
        {"tests/model/PageTest.cpp", "model/Page.h", true},
        {"tests/model/PageTest.cpp", "project/CBook.h", false},
        {"tests/model/widgets/PageWindowTest.cpp", "ui/Theme.h", true},
        {"tests/editor/ViewTest.cpp", "panes/Pane.h", false},
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        // A new tree per case holds just the one file, so the exit code can only come from that
        // include. The included header is not created, which means the verdict has to follow from
        // the paths alone.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QByteArray text = QByteArray("#pragma once\n#include <vector>\n#include \"") + c.include + "\"\n";
        ASSERT_TRUE(WriteTestFile(root.filePath(QString::fromLatin1(c.file)), text));
        const CheckResult result = RunCheck(root.path());
        // Without this, a script that never ran would look like a correct rejection, since -1 is
        // not 0 either.
        ASSERT_GE(result.exitCode, 0) << "check-layers did not run";
        EXPECT_EQ(result.exitCode == 0, c.passes) << result.output.toStdString();
        if (!c.passes) {
            // A rejection must also name the offending include, or it could have failed for some
            // other reason.
            EXPECT_TRUE(result.output.contains(QString::fromLatin1(c.include))) << result.output.toStdString();
        }
    }
}

TEST(LayerCheck, OneUpwardIncludeAmongManyFails)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(WriteTestFile(root.filePath("src/model/A.h"), "#include \"shared/B.h\"\n"));
    ASSERT_TRUE(WriteTestFile(root.filePath("src/model/B.cpp"), "#include \"model/A.h\"\n"));
    // Shows that the tree passes before the bad file is added, so the later failure is due to that
    // file alone.
    ASSERT_EQ(RunCheck(root.path()).exitCode, 0);

    // The upward include is on the second line and has spaces before and after the hash sign,
    // which the preprocessor allows. The check must recognise it and report it as C.cpp:2.
    ASSERT_TRUE(WriteTestFile(root.filePath("src/model/C.cpp"),
                              "#include \"model/A.h\"\n  #  include \"pagedata/Reader.h\"\n"));
    const CheckResult result = RunCheck(root.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.output.contains("C.cpp:2")) << result.output.toStdString();
}

TEST(LayerCheck, TheRepositoryPasses)
{
    // Judges the real source tree, so an include against the layer order anywhere the script looks
    // fails this test as well.
    const CheckResult result = RunCheck(QStringLiteral(QVX_SOURCE_DIR));
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
}
