/*
 * Draws SVG artwork and decodes PNG pictures from the Qt resources, either on request or ahead of
 * time on a worker. Two stores, each with its own mutex, join the preparing calls to the loading
 * ones. A prepared SVG drawing is keyed by path and exact size and stays in its store, so repeated
 * loads share it; a prepared PNG is keyed by id alone and leaves its store with the first load. A
 * load that finds nothing prepared does the work on the calling thread.
 */
#include "ui/UiResources.h"

#include "foundation/ImageResources.h"
#include "platform/TakeOverTask.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <future>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterUiResources()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // later calls cost next to nothing.
    static const bool registered = [] {
        Q_INIT_RESOURCE(UiResources);
        return true;
    }();
    (void)registered;
}

namespace {

QString ResourcePath(const char* kind, UINT id)
{
    RegisterUiResources();
    return QStringLiteral(":/res/%1/%2.svg").arg(QLatin1String(kind)).arg(id);
}

QImage Render(const QString& path, int width, int height)
{
    // The size check also catches the -1 x -1 that NaturalSize gives for a missing or invalid
    // drawing, so loading at its own size ends in a null image.
    if (width <= 0 || height <= 0 || !QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage has undefined pixels; what the drawing leaves uncovered must be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The drawing is stretched to the whole rectangle: one made for 24 x 24 and asked for at 48 x
    // 24 comes out twice as wide.
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

QSize NaturalSize(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

using TPictureKey = std::tuple<QString, int, int>;

// The drawings of PrepareUiPictures: each picture's batch and its place in it.
struct SPreparedPictures {
    std::mutex mutex;
    // Nothing erases entries, so a batch's images stay in memory as long as one key still refers
    // to it.
    std::map<TPictureKey, std::pair<std::shared_future<std::vector<QImage>>, size_t>> pictures;
};

SPreparedPictures& PreparedPictures()
{
    static SPreparedPictures prepared;
    return prepared;
}

QImage RenderOrPrepared(const QString& path, int width, int height)
{
    std::shared_future<std::vector<QImage>> batch;
    size_t index = 0;
    {
        SPreparedPictures& prepared = PreparedPictures();
        std::lock_guard guard(prepared.mutex);
        const auto found = prepared.pictures.find({path, width, height});
        if (found == prepared.pictures.end())
            return Render(path, width, height);
        // The future is copied out so that the wait below happens without the mutex. That wait is
        // for the whole batch, not just this picture.
        std::tie(batch, index) = found->second;
    }
    return batch.get()[index];
}

} // namespace

void PrepareUiPictures(const std::vector<SUiPicture>& pictures)
{
    std::vector<TPictureKey> keys;
    for (const SUiPicture& picture : pictures)
        keys.emplace_back(ResourcePath(picture.bitmap ? "bitmap" : "icon", picture.id), picture.width, picture.height);
    const std::shared_future<std::vector<QImage>> batch = std::async(std::launch::async, [keys] {
                                                              std::vector<QImage> images;
                                                              // A failed drawing is stored as a null image too,
                                                              // which keeps each index in step with its key.
                                                              for (const auto& [path, width, height] : keys)
                                                                  images.push_back(Render(path, width, height));
                                                              return images;
                                                          }).share();
    SPreparedPictures& prepared = PreparedPictures();
    std::lock_guard guard(prepared.mutex);
    // A key prepared before, or listed twice, ends up pointing at the latest drawing.
    for (size_t i = 0; i < keys.size(); ++i)
        prepared.pictures.insert_or_assign(keys[i], std::make_pair(batch, i));
}

QSize UiIconSize(UINT id) { return NaturalSize(ResourcePath("icon", id)); }

QPixmap LoadUiIcon(UINT id, int width, int height)
{
    // Batches hold QImage because QPixmap belongs to the GUI thread; the conversion is left to the
    // caller's thread.
    const QImage image = RenderOrPrepared(ResourcePath("icon", id), width, height);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap LoadUiIcon(UINT id)
{
    const QSize size = UiIconSize(id);
    return LoadUiIcon(id, size.width(), size.height());
}

QImage LoadUiBitmap(UINT id, int width, int height)
{
    return RenderOrPrepared(ResourcePath("bitmap", id), width, height);
}

QImage LoadUiBitmap(UINT id)
{
    const QSize size = NaturalSize(ResourcePath("bitmap", id));
    return LoadUiBitmap(id, size.width(), size.height());
}

namespace {

struct SPreparedPngs {
    std::mutex mutex;
    std::map<UINT, CTakeOverTask<std::unique_ptr<QImage>>> pictures;
};

SPreparedPngs& PreparedPngs()
{
    static SPreparedPngs prepared;
    return prepared;
}

// Qt's own conversion of a large picture hands its rows to the shared thread
// pool, which early in the start has no thread yet: starting them would
// take longer than premultiplying the rows here.
void ConvertOnThisThread(QImage& picture, QImage::Format format)
{
    // Both formats use 32 bits a pixel, so the rows can be rewritten in place: red 255 at alpha
    // 128 becomes 128. Afterwards only the format label changes.
    if (picture.format() == QImage::Format_ARGB32 && format == QImage::Format_ARGB32_Premultiplied) {
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                row[x] = qPremultiply(row[x]);
        }
        picture.reinterpretAsFormat(format);
        return;
    }
    picture = picture.convertToFormat(format);
}

} // namespace

void PrepareUiPng(UINT id, QImage::Format format)
{
    RegisterUiResources();
    SPreparedPngs& prepared = PreparedPngs();
    std::lock_guard guard(prepared.mutex);
    // The format is not part of the key: a second request for a waiting id is ignored, even with
    // another format.
    if (prepared.pictures.count(id) != 0)
        return;
    CTakeOverTask<std::unique_ptr<QImage>>& picture =
        prepared.pictures
            .emplace(id, CTakeOverTask<std::unique_ptr<QImage>>([id, format] {
                         std::unique_ptr<QImage> decoded = LoadPngResource(id);
                         if (decoded && format != QImage::Format_Invalid && decoded->format() != format)
                             ConvertOnThisThread(*decoded, format);
                         return decoded;
                     }))
            .first->second;
    // Started under the mutex, so LoadUiPng cannot move the task out of the map before its worker
    // is started.
    picture.StartWorker();
}

std::unique_ptr<QImage> LoadUiPng(UINT id)
{
    RegisterUiResources();
    CTakeOverTask<std::unique_ptr<QImage>> picture;
    {
        SPreparedPngs& prepared = PreparedPngs();
        std::lock_guard guard(prepared.mutex);
        if (const auto found = prepared.pictures.find(id); found != prepared.pictures.end()) {
            // Moving and erasing in one locked step gives the task to a single caller; Take then
            // runs unlocked, so a wait holds up no other id.
            picture = std::move(found->second);
            prepared.pictures.erase(found);
        }
    }
    // Without a prepared task the picture keeps the format it was decoded in.
    return picture.IsValid() ? picture.Take() : LoadPngResource(id);
}
