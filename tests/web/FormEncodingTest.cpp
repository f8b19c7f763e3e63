// The form and multipart bodies of the book-queue requests.

#include "web/FormEncoding.h"

#include <gtest/gtest.h>

TEST(FormEncoding, BytesOutsideTheUnreservedSetAreEscaped)
{
    struct Case {
        QString in;
        const char* out;
    };
    const Case cases[] = {
        {QStringLiteral("opt[app]"), "opt%5Bapp%5D"},
        {QStringLiteral("\u00e9"), "%C3%A9"},
        {QStringLiteral("-._azAZ09"), "-._azAZ09"},
        {QStringLiteral("~*/+ "), "%7E%2A%2F%2B%20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEncodeUtf8(c.in), QLatin1String(c.out)) << c.out;
    EXPECT_EQ(UrlEncodeAscii(QByteArray("page_no[3]")), QStringLiteral("page_no%5B3%5D"));

    // A long value is cut at a whole character, not sent empty; a body has no size cap.
    const QString long1025 = QString(1023, u'a') + QStringLiteral("\u00e9");
    EXPECT_EQ(UrlEncodeUtf8(long1025), QString(1023, u'a'));
    const QByteArray body = BuildFormBody({{"a", QString(70000, u'x')}, {"b", QStringLiteral("1")}});
    EXPECT_EQ(body, "a=" + QByteArray(1024, 'x') + "&b=1");
}

TEST(FormEncoding, ATooLongTitleIsCutAtAWholeCharacter)
{
    const QString title(40, QChar(0x65E5)); // three UTF-8 bytes each
    const QByteArray cut = Utf8WithinLimit(title, 99);
    EXPECT_EQ(QString::fromUtf8(cut), QString(33, QChar(0x65E5)));
    EXPECT_EQ(Utf8WithinLimit(QStringLiteral("abc"), 99), QByteArray("abc"));
}

TEST(FormEncoding, MultipartBodiesAreExact)
{
    const std::vector<TMultipartText> texts{{"bqid", QStringLiteral("12"), 99},
                                            {"opt[page_title]", QStringLiteral("\u00e9 t"), 99}};
    const QByteArray head = "---qvx2\r\nContent-Disposition: form-data; name=\"bqid\"\r\n\r\n12\r\n"
                            "---qvx2\r\nContent-Disposition: form-data; name=\"opt[page_title]\"\r\n\r\n\xC3\xA9 t\r\n"
                            "---qvx2\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p1.jpg\"\r\n"
                            "Content-Type: image/jpeg\r\n\r\n";
    for (const QByteArray& jpeg : {QByteArray("\xFF\xD8\x00\r\n\xFF\xD9", 7), QByteArray()}) {
        const QByteArray body = BuildMultipartBody(texts, QStringLiteral("p1.jpg"), jpeg);
        EXPECT_EQ(body, head + jpeg + "\r\n---qvx2--");
        EXPECT_EQ(body.size(), head.size() + jpeg.size() + 11);
    }
    // A label cannot end the header or add one of its own.
    const QByteArray hostile = BuildMultipartBody({}, QStringLiteral("a\"b\r\nX-Evil: 1.jpg"), QByteArray());
    EXPECT_TRUE(hostile.startsWith("---qvx2\r\nContent-Disposition: form-data; name=\"file\"; "
                                   "filename=\"a%22b%0D%0AX-Evil: 1.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n"));
}
