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
        const QByteArray body = BuildMultipartBodyWithBoundary("-qvx2", texts, QStringLiteral("p1.jpg"), jpeg);
        EXPECT_EQ(body, head + jpeg + "\r\n---qvx2--");
        EXPECT_EQ(body.size(), head.size() + jpeg.size() + 11);
    }
    // A label cannot end the header or add one of its own.
    const QByteArray hostile =
        BuildMultipartBodyWithBoundary("-qvx2", {}, QStringLiteral("a\"b\r\nX-Evil: 1.jpg"), QByteArray());
    EXPECT_TRUE(hostile.startsWith("---qvx2\r\nContent-Disposition: form-data; name=\"file\"; "
                                   "filename=\"a%22b%0D%0AX-Evil: 1.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n"));
}

TEST(FormEncoding, TheBoundaryOccursInNoPart)
{
    // A candidate whose delimiter stands in a part is passed over.
    struct Case {
        std::vector<QByteArray> parts;
        QByteArray chosen;
    };
    const Case cases[] = {
        {{"12", "\xFF\xD8--a\xFF\xD9"}, "b"},
        {{"x--a", "y"}, "b"},
        {{"-a", "a--"}, "a"},
        {{"--b", "--a"}, "c"},
    };
    for (const Case& c : cases) {
        int drawn = 0;
        const QByteArray chosen = ChooseMultipartBoundary(c.parts, [&drawn] {
            const char candidates[] = {'a', 'b', 'c'};
            return QByteArray(1, candidates[drawn++ % 3]);
        });
        EXPECT_EQ(chosen, c.chosen) << c.parts.front().constData();
    }

    // A picture that holds the delimiter of an earlier fixed boundary still
    // arrives whole: the body splits at its own boundary into exactly its parts.
    const QByteArray jpeg("\xFF\xD8\r\n---qvx2\r\nContent-Disposition: form-data; name=\"bqid\"\r\n\r\n9\xFF\xD9");
    const TMultipartBody multipart = BuildMultipartBody({{"bqid", QStringLiteral("12"), 99}}, QStringLiteral("p1.jpg"), jpeg);
    ASSERT_TRUE(multipart.contentType.startsWith("multipart/form-data; boundary="));
    const QByteArray boundary = multipart.contentType.mid(int(sizeof("multipart/form-data; boundary=")) - 1);
    EXPECT_FALSE(jpeg.contains("--" + boundary));
    EXPECT_EQ(multipart.body, BuildMultipartBodyWithBoundary(boundary, {{"bqid", QStringLiteral("12"), 99}},
                                                             QStringLiteral("p1.jpg"), jpeg));
    EXPECT_EQ(multipart.body.count("--" + boundary), 3);
    EXPECT_TRUE(multipart.body.endsWith(jpeg + "\r\n--" + boundary + "--"));
}
