/*
 * Turns a password into storable text and back. Encryption goes from UTF-16LE bytes through the
 * cipher to Base64, and decryption takes the same steps in reverse. Both directions must derive
 * the key in the same way, or nothing stored can be read again.
 */
#include "app/StoredPassword.h"

#include "foundation/Base64AndDigests.h"
#include "platform/Crypto.h"

#include <QByteArray>

#include <cstdio>
#include <vector>

namespace {

QByteArray ToUtf16LE(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray PassPhraseKey(const QString& passPhrase)
{
    // A pass phrase of 11 characters makes 22 bytes, of which the first 11 are hashed.
    // DecryptStoredString has to cut in the same way.
    const QByteArray hashed = ToUtf16LE(passPhrase).left(passPhrase.size());
    return DeriveAes128KeyFromSha1(Sha1Digest(hashed));
}

QByteArray ZeroVector() { return QByteArray(kAesBlockSize, '\0'); }

QString Report(const char* line)
{
    std::fputs(line, stderr);
    return QString();
}

} // namespace

QString EncryptStoredString(const QString& plain, const QString& passPhrase)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray key = PassPhraseKey(passPhrase);
    QByteArray cipher;
    if (key.isEmpty() || !Aes128CbcEncrypt(key, ZeroVector(), ToUtf16LE(plain), cipher))
        return QString();
    QString stored;
    if (!EncodeBase64(reinterpret_cast<const BYTE*>(cipher.constData()), UINT(cipher.size()), stored))
        return QString();
    return stored;
}

QString DecryptStoredString(const QString& stored, const QString& passPhrase)
{
    if (stored.isEmpty())
        return QString();
    // Base64 text is longer than the bytes it stands for, so a buffer of the text's length is
    // large enough; `size` receives the real count.
    std::vector<BYTE> decoded(size_t(stored.size()));
    int size = 0;
    if (!DecodeBase64(stored, decoded.data(), int(decoded.size()), &size))
        return QString();
    // Done step by step instead of through PassPhraseKey, which would not tell a failed hash from
    // a failed derivation.
    const QByteArray hashed = ToUtf16LE(passPhrase).left(passPhrase.size());
    const QByteArray hash = Sha1Digest(hashed);
    if (hash.isEmpty())
        return Report("CryptHashData error\n");
    const QByteArray key = DeriveAes128KeyFromSha1(hash);
    if (key.isEmpty())
        return Report("CryptDeriveKey error\n");
    QByteArray plain;
    const QByteArray cipher(reinterpret_cast<const char*>(decoded.data()), size);
    if (!Aes128CbcDecrypt(key, ZeroVector(), cipher, plain))
        return Report("CryptDecrypt error\n");
    QString text;
    // Joins two bytes, low one first; an odd last byte is dropped and a zero character ends the
    // text.
    for (qsizetype i = 0; i + 1 < plain.size(); i += 2) {
        const char16_t c = char16_t(uchar(plain[i]) | (uchar(plain[i + 1]) << 8));
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}
