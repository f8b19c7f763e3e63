/*
 * Checks how CQtTranslation switches Qt's own texts between Japanese and the English in Qt's
 * source. SetLanguage answers true when a translation was loaded, so false for EN is the normal
 * answer there and no error. The translation lasts until the language changes or its
 * CQtTranslation is destroyed.
 */
#include "app/CQtTranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CLanguageChanges : public QObject {
public:
    CLanguageChanges() { QCoreApplication::instance()->installEventFilter(this); }
    ~CLanguageChanges() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object also sees the events of other objects, so without
        // this comparison a change sent to a window would be counted as well.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        // False lets the event go on to its receiver.
        return false;
    }
};

// Looked up anew on each call. Without a matching translation, translate returns the source text
// itself.
QString LookIn() { return QCoreApplication::translate("QFileDialog", "Look in:"); }
QString Cancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

} // namespace

// Qt's translations come with the system (Debian's qt6-translations-l10n).
TEST(QtTranslation, QtsOwnTextsFollowTheProgramsLanguage)
{
    CLanguageChanges changes;
    CQtTranslation translation;
    EXPECT_FALSE(translation.SetLanguage(QStringLiteral("EN")));
    EXPECT_EQ(LookIn(), QStringLiteral("Look in:"));

    ASSERT_TRUE(translation.SetLanguage(QStringLiteral("JA")));
    EXPECT_NE(LookIn(), QStringLiteral("Look in:"));
    EXPECT_EQ(Cancel(), QStringLiteral("キャンセル"));
    // Delivers events still waiting in the queue before the count is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(changes.count, 1) << "the windows are told to take their texts anew";

    // Back to English, Qt's texts are its own again.
    EXPECT_FALSE(translation.SetLanguage(QStringLiteral("EN")));
    EXPECT_EQ(LookIn(), QStringLiteral("Look in:"));
}

TEST(QtTranslation, ALanguageQtDoesNotTranslateKeepsQtsEnglish)
{
    QTemporaryDir empty;
    CQtTranslation translation;
    // An empty folder holds no Japanese file, so loading fails on any system.
    translation.SetFolder(empty.path());
    EXPECT_FALSE(translation.SetLanguage(QStringLiteral("JA")));
    EXPECT_EQ(LookIn(), QStringLiteral("Look in:"));
    {
        CQtTranslation elsewhere;
        // Has to succeed, or the check after the block would prove nothing.
        ASSERT_TRUE(elsewhere.SetLanguage(QStringLiteral("JA")));
    }
    EXPECT_EQ(LookIn(), QStringLiteral("Look in:")) << "a translation goes with its owner";
}
