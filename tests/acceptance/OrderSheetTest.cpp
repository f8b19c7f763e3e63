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

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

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

// The order guide run to its end: the form filled by `type` (given the note
// field) with the second way of delivery chosen, the order PDF written to
// `pdf`; the sheet's text as pdftotext reads it.
class COrderSheetTest : public CAcceptanceTest {
protected:
    QString OrderAndReadSheet(const QString& pdf, const std::function<void(QWidget* field)>& type)
    {
        CFileOpenProbe opener;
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
            type(typed->GetEditor());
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
        EXPECT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 120000))
            << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(WaitUntil([&] { return !opener.opened.isEmpty(); }, 60000)) << "the order PDF was not opened";
        const TToolRun sheet = RunTool(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("1"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                        QStringLiteral("-")});
        EXPECT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
        return QString::fromUtf8(sheet.out);
    }

    QString chosenDelivery;
    QString formFamily;
};

TEST_F(COrderSheetTest, TheOrderFormShowsInItsFontAndTheSheetPrintsWhatTheUserChoseAndTyped)
{
    StartWithNewBook();
    CProject* book = Frame().GetProject();
    ASSERT_NE(book, nullptr);
    QTemporaryDir temporary;
    const QString folder = OutputFolder().isEmpty() ? temporary.path() : OutputFolder();
    const QString note = QStringLiteral("Please wrap it as a gift");
    const QString sheetText = OrderAndReadSheet(folder + QStringLiteral("/order.pdf"),
                                                [&](QWidget* field) { QTest::keyClicks(field, note); });

    EXPECT_FALSE(m_answers.Texts().join(u'\n').contains(GetFoundationMessageText(kFormFontMessage)))
        << m_answers.Texts().join(u'\n').toStdString();
    EXPECT_EQ(formFamily, QStringLiteral("DejaVu Sans")) << "the form's controls are not in the form's font";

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

TEST_F(COrderSheetTest, ANoteInJapaneseWithAnEmojiAndMarkupPrintsAsTypedWithinTheSheet)
{
    StartWithNewBook();
    QTemporaryDir temporary;
    const QString folder = OutputFolder().isEmpty() ? temporary.path() : OutputFolder();
    const QString pdf = folder + QStringLiteral("/order.pdf");
    // Committed by the input method, as Japanese is typed; too long for one
    // line of the sheet and within what the form's field takes.
    const QString note = QString::fromUtf16(u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8 \U0001F600 "
                                            u"<b>&amp;\"'/\\ ") + QString(60, u'x');
    const QString sheetText = OrderAndReadSheet(pdf, [&](QWidget* field) {
        QInputMethodEvent committed;
        committed.setCommitString(note);
        QApplication::sendEvent(field, &committed);
    });
    const QString withoutBlanks = QString(sheetText).remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(withoutBlanks.contains(QString(note).remove(u' '))) << sheetText.toStdString();
    EXPECT_FALSE(sheetText.contains(u'?')) << sheetText.toStdString();

    // Drawn inside the sheet: nothing past its right margin.
    const QImage drawn = RasterisePdfPage(pdf, 1, 72, nullptr);
    ASSERT_FALSE(drawn.isNull());
    KeepImage(QStringLiteral("sheet"), drawn);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = drawn.width() - 50; x < drawn.width(); ++x)
            ASSERT_GT(qGray(drawn.pixel(x, y)), 200) << "ink at " << x << ", " << y;
}

#include "OrderSheetTest.moc"
