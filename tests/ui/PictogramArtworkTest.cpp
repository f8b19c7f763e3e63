// Every button and menu picture drawn for the program says what its command
// does: none is a block of one flat colour (a placeholder a user can tell
// from its neighbours only by its tooltip), and no two pictures are the same.

#include <QDirIterator>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The folders of resources/ that hold button, pane-strip and menu pictures.
const char* const kPictureFolders[] = {
    "autolayout", "dialogs", "editor", "frame", "organizer", "panes", "toolbar", "ui/icon",
};
// The property bar's "no picture" icon is empty on purpose.
const char* const kEmptyOnPurpose[] = {"editor/icon/395.svg"};
// Pieces no more than this wide or high are the edges, bands and separators
// that buttons and bars are built from, not pictures of a command.
constexpr int kPieceSide = 10;

QImage PictogramArtworkRender(const QString& path, int size)
{
    QSvgRenderer renderer(path);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

// True when what the picture shows is one colour filling most of the area
// it covers: a square or a plate with no glyph on it.
bool IsFlatBlock(const QImage& image)
{
    QSet<QRgb> colours;
    int left = image.width(), top = image.height(), right = -1, bottom = -1, shown = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 200)
                continue;
            colours.insert(pixel & 0xF0F0F0);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            ++shown;
        }
    }
    if (shown == 0 || colours.size() > 1)
        return shown == 0;
    const int box = (right - left + 1) * (bottom - top + 1);
    return shown * 10 >= box * 9;
}

QStringList Pictures()
{
    QStringList paths;
    for (const char* folder : kPictureFolders) {
        QDirIterator it(QStringLiteral(QVX_SOURCE_DIR "/resources/") + QLatin1String(folder),
                        {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QSize size = QSvgRenderer(path).defaultSize();
            const bool piece = size.isValid() && std::min(size.width(), size.height()) <= kPieceSide;
            if (!piece && !std::any_of(std::begin(kEmptyOnPurpose), std::end(kEmptyOnPurpose),
                                       [&](const char* name) { return path.endsWith(QLatin1String(name)); }))
                paths.append(path);
        }
    }
    paths.sort();
    return paths;
}

} // namespace

TEST(PictogramArtwork, EveryPictureShowsAGlyphAndNoTwoAreTheSame)
{
    const QStringList paths = Pictures();
    ASSERT_GT(paths.size(), 100);
    QHash<QByteArray, QString> seen;
    for (const QString& path : paths) {
        const QString name = path.mid(int(qstrlen(QVX_SOURCE_DIR "/resources/")));
        const QSize drawn = QSvgRenderer(path).defaultSize();
        for (int size : {std::max(drawn.width(), drawn.height()), 24}) {
            const QImage image = PictogramArtworkRender(path, size);
            ASSERT_FALSE(image.isNull()) << qPrintable(name) << " is no SVG picture";
            EXPECT_FALSE(IsFlatBlock(image)) << qPrintable(name) << " at " << size << " px is one flat colour";
        }
        const QImage large = PictogramArtworkRender(path, 32);
        const QByteArray key(reinterpret_cast<const char*>(large.constBits()), large.sizeInBytes());
        const auto other = seen.constFind(key);
        EXPECT_TRUE(other == seen.constEnd())
            << qPrintable(name) << " shows the same picture as " << qPrintable(other == seen.constEnd() ? QString() : *other);
        seen.insert(key, name);
    }
}
