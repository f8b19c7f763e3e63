// The Order form of the demo catalogue shows in the font its definition
// names, with no warning about it, and the order sheet prints what the user
// chose by the texts the user chose it by, what the user typed into the form,
// and who orders.

#include "AcceptanceTest.h"
#include "OutputSteps.h"

#include "definitions/DefinitionServices.h"
#include "definitions/widgets/CQVXXmlComboBox.h"
#include "definitions/widgets/CQVXXmlEdit.h"
#include "dialogs/project/CDialogOutPutPDFGuide.h"
#include "dialogs/project/CDialogProgressPdf.h"
#include "foundation/FoundationServices.h"
#include "frame/CMainFrame.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kFormFontMessage = 15003;

// Takes the file the program opens once the order PDF is written, instead of
// handing it to the desktop.
class CFileOpenProbe : public QObject {
    Q_OBJECT
public:
    CFileOpenProbe() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~CFileOpenProbe() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

bool ClickLater(QWidget* window, const char* button)
{
    auto* found = window ? window->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr;
    if (!found)
        return false;
    QMetaObject::invokeMethod(found, [found] { found->click(); }, Qt::QueuedConnection);
    return true;
}

} // namespace

TEST_F(CAcceptanceTest, TheOrderFormShowsInItsFontAndTheSheetPrintsWhatTheUserChoseAndTyped)
{
    StartWithNewBook();
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    QTemporaryDir temporary;
    const QString folder = OutputFolder().isEmpty() ? temporary.path() : OutputFolder();
    const QString pdf = folder + QStringLiteral("/order.pdf");
    const QString note = QStringLiteral("Please wrap it as a gift");
    CFileOpenProbe opener;

    QString chosenDelivery;
    QString formFamily;
    m_answers.Expect(QStringLiteral("order guide"), [](QWidget* window) {
        return dynamic_cast<CDialogOutPutPDFGuide*>(window) && ClickLater(window, "output");
    });
    // The new book's pages are blank: the one warning the form opens with.
    m_answers.ExpectMessage();
    m_answers.Expect(QStringLiteral("order form"), [&](QWidget* window) {
        // The form's controls have no meta-object of their own.
        CQVXXmlComboBox* delivery = nullptr;
        CQVXXmlEdit* typed = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            delivery = delivery ? delivery : dynamic_cast<CQVXXmlComboBox*>(child);
            typed = typed ? typed : dynamic_cast<CQVXXmlEdit*>(child);
        }
        if (!delivery || !typed || dynamic_cast<CDialogOutPutPDFGuide*>(window))
            return false;
        formFamily = typed->font().family();
        // The second way of delivery, as a user picks it, and a note typed in.
        delivery->setCurrentIndex(1);
        chosenDelivery = delivery->currentText();
        typed->GetEditor()->setFocus();
        QTest::keyClicks(typed->GetEditor(), note);
        return ClickLater(window, "ok");
    });
    m_answers.Expect(QStringLiteral("order PDF file"), [pdf](QWidget* window) {
        auto* dialog = dynamic_cast<QFileDialog*>(window);
        if (!dialog)
            return false;
        TypeFileName(dialog, pdf);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return true;
    });
    m_answers.Expect(QStringLiteral("order PDF progress"), [](QWidget* window) {
        auto* progress = dynamic_cast<CDialogProgressPdf*>(window);
        if (!progress)
            return false;
        auto* ok = progress->findChild<QPushButton*>(QStringLiteral("ok"));
        auto* timer = new QTimer(progress);
        QObject::connect(timer, &QTimer::timeout, progress, [ok, timer] {
            if (ok && ok->isEnabled()) {
                timer->stop();
                ok->click();
            }
        });
        timer->start(20);
        return true;
    });
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Order PDF...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 120000))
        << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !opener.opened.isEmpty(); }, 60000)) << "the order PDF was not opened";

    EXPECT_FALSE(m_answers.Texts().join(u'\n').contains(GetFoundationMessageText(kFormFontMessage)))
        << m_answers.Texts().join(u'\n').toStdString();
    EXPECT_EQ(formFamily, QStringLiteral("DejaVu Sans")) << "the form's controls are not in the form's font";

    const TToolRun sheet = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                 QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                                 QStringLiteral("-")});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    const QString sheetText = QString::fromUtf8(sheet.out);
    // The texts the new-book window showed for the product, and what the
    // first start's identity window was given.
    const QStringList shown = {ResolveDefinitionText(book->bookType.text), ResolveDefinitionText(book->size.text),
                               ResolveDefinitionText(book->pageCount.text), ResolveDefinitionText(book->finish.text),
                               chosenDelivery, note, QStringLiteral("Alex Example"), QStringLiteral("0123 456789"),
                               ResolveDefinitionText(QStringLiteral("%userid"))};
    for (const QString& text : shown) {
        EXPECT_FALSE(text.isEmpty() || text.startsWith(u'#')) << text.toStdString();
        EXPECT_TRUE(sheetText.contains(text)) << "\"" << text.toStdString() << "\" is not on the sheet:\n"
                                              << sheetText.toStdString();
    }
    // No product code stands where its name belongs.
    EXPECT_FALSE(sheetText.split(QRegularExpression(QStringLiteral("\\s+"))).contains(book->bookType.value))
        << book->bookType.value.toStdString() << " on the sheet:\n" << sheetText.toStdString();
}

#include "OrderSheetTest.moc"
