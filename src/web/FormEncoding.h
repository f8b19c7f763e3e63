#pragma once
// The bodies of the book-queue requests: form-encoded key=value pairs and the
// multipart form of a page upload.
//
// A value that does not fit the fixed size the service's forms allow is cut
// at the last whole UTF-8 character that fits, never sent empty.

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The most UTF-8 bytes of one form value.
inline constexpr int kFormValueLimit = 1024;

// The UTF-8 bytes of the text, cut at the last whole character within `limit` bytes.
QByteArray Utf8WithinLimit(const QString& text, int limit);

// Every byte but "-", ".", "0"-"9", "A"-"Z", "_" and "a"-"z" as "%XX" (upper case).
QString UrlEncodeAscii(const QByteArray& bytes);
// The text's UTF-8 bytes (at most kFormValueLimit) encoded the same way.
QString UrlEncodeUtf8(const QString& text);

// key=value pairs joined by "&": keys by UrlEncodeAscii, values by UrlEncodeUtf8.
using TFormFields = std::vector<std::pair<QByteArray, QString>>;
QByteArray BuildFormBody(const TFormFields& fields);
inline constexpr char kFormContentType[] = "application/x-www-form-urlencoded";

// One text part of a multipart body: its value as UTF-8, at most `limit` bytes.
struct TMultipartText {
    QByteArray name;
    QString value;
    int limit = 99;
};
// A multipart body and the content type that names its boundary.
struct TMultipartBody {
    QByteArray contentType; // "multipart/form-data; boundary=..."
    QByteArray body;
};
// The text parts, then the file part "file" with the file name and the
// bytes, then the closing delimiter; CR LF line ends. The boundary is drawn
// anew for each body until its delimiter occurs in no part.
TMultipartBody BuildMultipartBody(const std::vector<TMultipartText>& texts, const QString& fileName,
                                  const QByteArray& fileBytes);
// The same with the boundary given: the caller has made sure that
// "--" + boundary occurs in no part.
QByteArray BuildMultipartBodyWithBoundary(const QByteArray& boundary, const std::vector<TMultipartText>& texts,
                                          const QString& fileName, const QByteArray& fileBytes);
// The first candidate whose delimiter ("--" + candidate) occurs in none of
// the parts; `next` gives the candidates.
QByteArray ChooseMultipartBoundary(const std::vector<QByteArray>& parts, const std::function<QByteArray()>& next);
