/*
 * Turns pixels of one ICC profile's colours into another's, and reads the descriptions of
 * profiles. Get stamps both profile files, looks for a matching cached transform and otherwise
 * builds one, tests whether it changes anything and stores it. Apply then runs rows of pixels
 * through the transform, or copies them when it is the identity; TransformColorRef takes the same
 * path with a single pixel. The cache is shared by the whole process and is touched under its
 * mutex, while Apply takes no lock because it only reads the object.
 */
#include "platform/ColorTransform.h"

#include "platform/CodePage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <lcms2.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Enough for the profiles of one session (book, display, output, a few
// embedded ones); beyond it the cache starts afresh.
constexpr qsizetype kCacheLimit = 16;

// A size of -1 stands for "no such file": no real file has it, so Get can test for a negative
// size.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// Holds the stamps the two files had when the transform was built. The shared pointer keeps a
// transform alive for its users after its entry is replaced or cleared.
struct CacheEntry {
    FileStamp source;
    FileStamp target;
    std::shared_ptr<const ColorTransform> transform;
};

std::mutex& CacheMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers must hold CacheMutex for as long as they use the returned reference or an iterator into
// it.
QHash<QString, CacheEntry>& Cache()
{
    static QHash<QString, CacheEntry> cache;
    return cache;
}

// The caller owns the returned handle and must close it; null when the path is no regular file or
// the library cannot open it.
cmsHPROFILE OpenProfile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    return cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
}

// unique_ptr does not call its deleter for null, so a failed OpenProfile can be put into a handle
// directly.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

// Whether the transform gives back every colour of a dense sample of the RGB
// cube (all levels of each channel and of grey, and an 18-level grid) as it
// was: one profile file twice, or two files of the same colour space, which
// the colour library recognises and maps one to one. Such a transform is
// skipped, since a photo's millions of pixels would only be copied through it.
bool MapsSamplesToThemselves(cmsHTRANSFORM transform, PixelLayout layout)
{
    const int channels = layout == PixelLayout::Bgr24 ? 3 : 4;
    std::vector<BYTE> in;
    const auto add = [&](int b, int g, int r) {
        // The fourth byte is set to 0xFF and must come back as 0xFF for the comparison to hold. It
        // does because Get asks for the alpha copy on every 32-bit transform it tests here; `out`
        // starts as zeros.
        in.insert(in.end(), {BYTE(b), BYTE(g), BYTE(r)});
        if (channels == 4)
            in.push_back(0xFF);
    };
    for (int level = 0; level < 256; ++level) {
        add(level, level, level);
        add(level, 0, 0);
        add(0, level, 0);
        add(0, 0, level);
    }
    // 255 is 17 steps of 15, so the grid includes both 0 and 255. With the 4 * 256 single-channel
    // and grey samples this makes 1024 + 18 * 18 * 18 = 6856 pixels.
    constexpr int kGridStep = 15;
    for (int r = 0; r < 256; r += kGridStep)
        for (int g = 0; g < 256; g += kGridStep)
            for (int b = 0; b < 256; b += kGridStep)
                add(b, g, r);
    std::vector<BYTE> out(in.size(), 0);
    cmsDoTransform(transform, in.data(), out.data(), cmsUInt32Number(in.size() / size_t(channels)));
    return in == out;
}

} // namespace

// LCS_GM_IMAGES has no case of its own: it reaches perceptual through the default, as unknown
// values do.
int ToLcmsIntent(int windowsIntent)
{
    switch (windowsIntent) {
    case LCS_GM_BUSINESS:
        return INTENT_SATURATION;
    case LCS_GM_GRAPHICS:
        return INTENT_RELATIVE_COLORIMETRIC;
    case LCS_GM_ABS_COLORIMETRIC:
        return INTENT_ABSOLUTE_COLORIMETRIC;
    default:
        return INTENT_PERCEPTUAL;
    }
}

// Takes ownership of the handle; the destructor deletes it.
ColorTransform::ColorTransform(void* handle, PixelLayout layout, bool greySource)
    : m_handle(handle), m_layout(layout), m_greySource(greySource)
{
}

ColorTransform::~ColorTransform()
{
    if (m_handle)
        cmsDeleteTransform(m_handle);
}

std::shared_ptr<const ColorTransform> ColorTransform::Get(const QString& sourceProfile,
                                                          const QString& targetProfile, int windowsIntent,
                                                          PixelLayout layout)
{
    const FileStamp sourceStamp = StampOf(sourceProfile);
    const FileStamp targetStamp = StampOf(targetProfile);
    if (sourceStamp.size < 0 || targetStamp.size < 0)
        return nullptr;
    const int intent = ToLcmsIntent(windowsIntent);
    // The zero characters keep the parts apart: without them "a" + "bc" and "ab" + "c" would share
    // a key. The mapped intent is used, so program intents that mean the same to the library share
    // one entry.
    const QString key = sourceProfile + QChar(0) + targetProfile + QChar(0) + QString::number(intent)
                      + QChar(0) + QString::number(int(layout));

    // Held through the build as well, so two threads asking for the same pair do not build it
    // twice; the second waits and finds the entry.
    std::lock_guard lock(CacheMutex());
    auto& cache = Cache();
    const auto found = cache.constFind(key);
    // An entry with outdated stamps is not removed here; the insert below replaces it under the
    // same key.
    if (found != cache.constEnd() && found->source == sourceStamp && found->target == targetStamp)
        return found->transform;

    const ProfileHandle source(OpenProfile(sourceProfile));
    const ProfileHandle target(OpenProfile(targetProfile));
    if (!source || !target)
        return nullptr;
    const cmsUInt32Number format = layout == PixelLayout::Bgr24 ? TYPE_BGR_8 : TYPE_BGRA_8;
    // A grey photo carries a grey profile, while its pixels stand here as
    // three equal channels: the first of them is read as the grey level and
    // the others are skipped. The fourth byte is then passed on by Apply.
    const bool greySource = cmsGetColorSpace(source.get()) == cmsSigGrayData;
    // One grey byte plus two or three skipped ones keeps the pixel size at 3 or 4 bytes: a pixel
    // 80, 80, 80 is read as level 80.
    const cmsUInt32Number inputFormat =
        greySource ? COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1)
                         | EXTRA_SH(layout == PixelLayout::Bgr24 ? 2 : 3)
                   : format;
    // Without NOCACHE the library remembers the last pixel inside the transform, which must not
    // happen when several threads share it.
    cmsUInt32Number flags = cmsFLAGS_NOCACHE | cmsFLAGS_HIGHRESPRECALC;
    // The library's alpha copy needs equal numbers of extra bytes on both sides; grey input has
    // three against one in the output.
    if (layout == PixelLayout::Bgrx32 && !greySource)
        flags |= cmsFLAGS_COPY_ALPHA;
    cmsHTRANSFORM handle =
        cmsCreateTransform(source.get(), inputFormat, target.get(), format, cmsUInt32Number(intent), flags);
    if (!handle)
        return nullptr;
    if (!greySource && MapsSamplesToThemselves(handle, layout)) {
        cmsDeleteTransform(handle);
        handle = nullptr;
    }

    // The constructor is private, so make_shared cannot reach it. The profiles may close on
    // return, since the finished transform no longer needs them.
    std::shared_ptr<const ColorTransform> transform(new ColorTransform(handle, layout, greySource));
    if (cache.size() >= kCacheLimit)
        cache.clear();
    cache.insert(key, CacheEntry{sourceStamp, targetStamp, transform});
    return transform;
}

void ColorTransform::Apply(const void* in, void* out, int width, int rows, qsizetype inStride,
                           qsizetype outStride) const
{
    if (width <= 0 || rows <= 0)
        return;
    if (!m_handle) {
        if (in == out)
            return;
        // Only pixel bytes are copied, not row padding: 5 pixels of 24 bits are 15 bytes, even if
        // the stride is 16.
        const size_t rowBytes = size_t(width) * (m_layout == PixelLayout::Bgr24 ? 3 : 4);
        for (int y = 0; y < rows; ++y)
            std::memcpy(static_cast<BYTE*>(out) + y * outStride, static_cast<const BYTE*>(in) + y * inStride, rowBytes);
        return;
    }
    cmsDoTransformLineStride(m_handle, in, out, cmsUInt32Number(width), cmsUInt32Number(rows),
                             cmsUInt32Number(inStride), cmsUInt32Number(outStride), 0, 0);
    // In place, the fourth bytes are already where they belong, as the conversion does not write
    // them.
    if (!m_greySource || m_layout != PixelLayout::Bgrx32 || in == out)
        return;
    for (int y = 0; y < rows; ++y) {
        const BYTE* from = static_cast<const BYTE*>(in) + y * inStride;
        BYTE* to = static_cast<BYTE*>(out) + y * outStride;
        for (int x = 0; x < width; ++x)
            to[x * 4 + 3] = from[x * 4 + 3];
    }
}

void ColorTransform::ClearCache()
{
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

bool TransformColorRef(COLORREF* color, const QString& sourceProfile, const QString& targetProfile,
                       int windowsIntent)
{
    const auto transform = ColorTransform::Get(sourceProfile, targetProfile, windowsIntent, PixelLayout::Bgr24);
    if (!transform || !color)
        return false;
    // COLORREF has red in the low byte while the transform wants blue first: 0x00112233 becomes
    // 0x11, 0x22, 0x33, and the result is put together in reverse.
    const BYTE in[3] = {GetBValue(*color), GetGValue(*color), GetRValue(*color)};
    BYTE out[3] = {};
    transform->Apply(in, out, 1, 1, 3, 3);
    *color = (*color & 0xFF000000u) | RGB(out[2], out[1], out[0]);
    return true;
}

QString GetProfileDescription(const QString& profilePath)
{
    const ProfileHandle profile(OpenProfile(profilePath));
    if (!profile)
        return QString();

    // The text-description type: signature, 4 reserved bytes, the ASCII length
    // (with its terminator) and the ASCII text.
    const cmsInt32Number count = cmsGetTagCount(profile.get());
    // Tags are picked by the type of their data, not by their signature, so the order in the
    // profile decides which one wins. A tag that cannot be read ends the search and leaves the
    // localized text below to answer.
    for (cmsInt32Number i = 0; i < count; ++i) {
        const cmsTagSignature tag = cmsGetTagSignature(profile.get(), cmsUInt32Number(i));
        const cmsUInt32Number size = cmsReadRawTag(profile.get(), tag, nullptr, 0);
        if (size == 0)
            break;
        std::vector<BYTE> data(size);
        if (cmsReadRawTag(profile.get(), tag, data.data(), size) != size)
            break;
        if (size < 12 || QByteArray(reinterpret_cast<const char*>(data.data()), 4).toLower() != "desc")
            continue;
        // The stated length is capped by what the tag really holds: with a size of 40 and a stated
        // length of 100, 28 bytes are taken.
        const std::size_t length = std::min<std::size_t>(ReadBE<DWORD>(data.data() + 8), size - 12);
        QByteArray text(reinterpret_cast<const char*>(data.data() + 12), qsizetype(length));
        const qsizetype end = text.indexOf('\0');
        if (end >= 0)
            text.truncate(end);
        return Cp932ToString(text);
    }

    // Version 4 profiles carry the description as localized text.
    const cmsUInt32Number length = cmsGetProfileInfo(profile.get(), cmsInfoDescription, "en", "US", nullptr, 0);
    if (length == 0)
        return QString();
    // The length is in bytes. With a 4-byte wchar_t, 44 bytes give 11 characters, and the extra
    // zero element ends the text in any case.
    std::vector<wchar_t> text(length / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(profile.get(), cmsInfoDescription, "en", "US", text.data(), length);
    return QString::fromWCharArray(text.data());
}
