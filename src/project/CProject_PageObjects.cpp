// Page objects from page-data records: the inverse of the page XML object
// writer. Each value set here is the one the writer writes back under the
// same attribute.

#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "pagedata/TQVXObjectData.h"

#include "definitions/DefinitionServices.h"
#include "foundation/AppFolders.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelLoading.h"
#include "model/LengthUnits.h"
#include "platform/TextMetrics.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

struct SPageUnits {
    int unit = 0;
    int dpi = 0;

    // Thousandths of a pixel at the page's dpi in the page's unit.
    double PixelLength(double thousandths) const
    {
        return ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, thousandths, dpi), dpi);
    }
};

COLORREF WithAlphaPercent(COLORREF rgb, int percent)
{
    const COLORREF alpha = COLORREF(RoundToInt(percent * 2.55)) & 0xFFu;
    return (rgb & 0x00FFFFFFu) | (alpha << 24);
}

QString PathForm(QString path) { return path.replace(u'\\', u'/'); }

void SetDropShadow(CKD_LayerObjBase& object, const TQVXObjectData& record)
{
    object.dropShadow.enable = record.dropShadowEnable;
    object.dropShadow.distance = record.dropShadow.distance;
    object.dropShadow.angle = double(record.dropShadow.angle);
    object.dropShadow.size = record.dropShadow.size - 100;
    object.dropShadow.diffusion = record.dropShadow.diffusion;
    object.dropShadow.color = WithAlphaPercent(0, record.dropShadow.transparency);
}

void SetTransparency(CKD_LayerObjBase& object, const TQVXObjectData& record)
{
    CKD_GradientFill& fill = object.transparency;
    fill.enable = record.transparencyEnable;
    fill.kind = record.transparency.gradation ? CKD_GradientFill::Angle : CKD_GradientFill::Solid;
    fill.angle = double(record.transparency.angle);
    fill.coverage = record.transparency.gradationPosition / 100.0;
    fill.startColor = WithAlphaPercent(0, record.transparency.startOpacity);
    fill.endColor = WithAlphaPercent(0, record.transparency.opacity);
}

void SetOverlay(CKD_LayerObjBase& object, const TQVXObjectData& record)
{
    CKD_GradientFill& fill = object.overlay;
    fill.enable = record.overlayEnable;
    fill.kind = record.overlay.gradation ? CKD_GradientFill::Angle : CKD_GradientFill::Solid;
    fill.angle = double(record.overlay.angle);
    fill.coverage = record.overlay.gradationPosition / 100.0;
    fill.startColor = WithAlphaPercent(record.overlay.colour, record.overlay.startOpacity);
    fill.endColor = WithAlphaPercent(record.overlay.colour, record.overlay.opacity);
}

void SetCommon(CKD_LayerObjBase& object, const TQVXObjectData& record)
{
    object.rect = CKD_RectW(record.left, record.top, record.right, record.bottom);
    object.angle = record.rotation;
    object.mirror = record.flip;
}

// "\\" a backslash, "\r" and "\n" CR and LF (the writer's escaping); other
// backslashes stay. Then every lone CR or LF becomes CR LF.
QString UnescapeText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == u'\\' || next == u'r' || next == u'n') {
                result += next == u'\\' ? QChar(u'\\') : next == u'r' ? QChar(u'\r') : QChar(u'\n');
                ++i;
                continue;
            }
        }
        result += c;
    }
    return NormalizeToCrLf(result);
}

// A page template's explanatory text may name a text of the definitions
// ("#cover_text_title"), so that it reads in the session's language. A name
// the definitions do not know shows as written.
QString ExplanatoryText(const CQVX_LayerObject_Text& text, const QString& written)
{
    if (text.description == 0 || !written.startsWith(u'#'))
        return written;
    const QString resolved = ResolveDefinitionText(written);
    return resolved.isEmpty() ? written : resolved;
}

bool HasVerticalRotationMark(const QString& text)
{
    static constexpr char16_t kMarks[] = {
        0x27,   0x28,   0x29,   0x2D,   0x2F,   0x3C,   0x3D,   0x3E,   0x5B,   0x5C,   0x5D,   0x7B,   0x7D,
        0x201D, 0x2019, 0xFF08, 0xFF09, 0xFF0D, 0xFF0F, 0xFF1C, 0xFF1E, 0xFF1D, 0xFF3B, 0xFF3D, 0xFF5B, 0xFF5D,
        0xFF5E, 0x300C, 0x300D, 0xFFE5, 0x30FC, 0x226A, 0x226B, 0x300A, 0x300B, 0x5F,   0x7E,
    };
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return std::find(std::begin(kMarks), std::end(kMarks), c.unicode()) != std::end(kMarks);
    });
}

// The stock GUI font with an installed face (the stored face is written back
// into the page, so a later open finds it), worked out once.
LOGFONTW InstalledGuiFont()
{
    static const LOGFONTW font = [] {
        LOGFONTW gui = GetDefaultGuiFont();
        SetFaceName(gui, MapFaceName(GetFaceName(gui), gui.lfCharSet));
        return gui;
    }();
    return font;
}

// The materials the writer counts: those whose file exists, in the book's order.
const CQVXDecoration* FindExistingMaterial(const std::vector<std::unique_ptr<CQVXDecoration>>& list, int index)
{
    if (index < 0)
        return nullptr;
    int position = 0;
    for (const auto& material : list) {
        if (!material || !QFileInfo::exists(material->filePath))
            continue;
        if (position++ == index)
            return material.get();
    }
    return nullptr;
}

// The data folder followed directly by the frame's path, unless that would
// leave the data folder (the name then stays as read).
QString DataFolderFrameName(const QString& name)
{
    const QString dataFolder = GetAppFolderPath(APPFOLDER_DATA);
    if (dataFolder.isEmpty())
        return name;
    const QString joined = PathForm(dataFolder + name);
    const QString prefix = QDir::cleanPath(dataFolder) + u'/';
    return QDir::cleanPath(joined).startsWith(prefix) ? joined : name;
}

} // namespace

CKD_LayerObjBase* CProject::AddObjectFromPageData(CQVXLayerManager* page, const CPageWhiteBase* whiteBase,
                                                  TQVXObjectData record, int mode)
{
    if (!page)
        return nullptr;
    SPageUnits units;
    units.unit = page->GetUnit();
    units.dpi = page->GetPageDpi();
    const double d = units.dpi > 0 ? double(units.dpi) : 1.0;

    std::unique_ptr<CKD_LayerObjBase> made;
    switch (record.type) {
    case 1: {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        SetCommon(*box, record);
        box->hasImage = record.picturePath.isEmpty() ? 0 : 1;
        box->organizerImage = record.organizerPicture;
        box->lockValue = record.locked;
        box->description = record.description;
        box->illustration = record.illustration;
        box->templateImage = record.templateFlag;
        box->rasterization = record.rasterization;
        box->drawMode = DIBDRAW_FILL;

        if (record.pictureWidth == 0 || record.pictureHeight == 0) {
            int width = 0;
            int height = 0;
            GetImagePixelSize(PathForm(record.originalPath), &width, &height, true);
            record.pictureWidth = width;
            record.pictureHeight = height;
        }
        const bool sizeKnown = record.pictureWidth != 0 && record.pictureHeight != 0;
        if (sizeKnown) {
            // Only the picture's shape counts here; the placement below puts
            // the picture where the page data says.
            const double w = units.PixelLength(record.pictureWidth * 1000.0);
            const double h = units.PixelLength(record.pictureHeight * 1000.0);
            double cx = 0.0;
            double cy = 0.0;
            if (whiteBase) {
                cx = ConvertFromInternalLength(units.unit, whiteBase->pageWidth, units.dpi) / 2;
                cy = ConvertFromInternalLength(units.unit, whiteBase->pageHeight, units.dpi) / 2;
            }
            box->naturalImageRect = CKD_RectW(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
        }
        if (mode == 0)
            saveStyle = record.pictureStorage;
        box->path = PathForm(record.picturePath);
        box->originalPath = PathForm(record.originalPath);
        box->imageRotation = record.imageRotation;
        box->magnificationX = record.magnification;
        box->magnificationY = record.magnification;
        box->imageTopAngle = record.imageTopAngle;
        box->imageFileTime = record.linkedFileTime;
        box->templateBox = std::make_unique<CQVXBox>();
        box->templateBox->movable = record.movable;
        box->templateBox->autofit = record.autofit;

        if (mode == 3) {
            const CQVXDecoration* material = nullptr;
            if (record.frameKind == FRAMEKIND_SLOPPYBORDER)
                material = FindExistingMaterial(sloppyBorders, record.frameIndex);
            else if (record.frameKind == FRAMEKIND_MASK)
                material = FindExistingMaterial(masks, record.frameIndex);
            if (material) {
                box->frameKind = record.frameKind;
                box->framePath = PathForm(material->filePath);
                box->frameName = PathForm(record.frameOriginalPath);
                box->frameColor = record.frameKind == FRAMEKIND_SLOPPYBORDER ? material->colour : 0;
            }
        } else {
            box->frameKind = record.frameKind;
            box->framePath = PathForm(record.framePath);
            const QString name = PathForm(record.frameOriginalPath);
            box->frameName = record.pictureStorage == 3 ? DataFolderFrameName(name) : name;
            box->frameColor = record.frameColor;
        }

        // The page data gives the picture's centre as an offset from the box's
        // centre (the writer's rule, PictureCentreOffset). The offset moves the
        // picture one for one, so it is set to give back the value read: a
        // book keeps its pictures in place however often it is saved and
        // opened.
        box->imageOffsetX = box->imageOffsetY = 0.0;
        const CKD_PointW unplaced = PictureCentreOffset(*box, record.pictureWidth, record.pictureHeight);
        box->imageOffsetX = record.imageOffsetX - unplaced.x;
        box->imageOffsetY = record.imageOffsetY - unplaced.y;

        SetDropShadow(*box, record);
        box->keyLineColor = record.keyLine.colour | 0xFF000000u;
        box->keyLinePixelWidth = record.keyLine.width * 1000;
        box->keyLineWidth = RoundToInt(units.PixelLength(record.keyLineEnable ? record.keyLine.width * 1000.0 : 0.0));
        auto tone = std::make_unique<CQVXFilterData>();
        tone->enabled = record.colourToneEnable;
        tone->exposure = record.colourTone.exposure;
        tone->saturation = record.colourTone.saturation;
        tone->contrast = record.colourTone.contrast;
        tone->sharpness = record.colourTone.sharpness;
        tone->gamma = record.colourTone.gamma;
        tone->luminance = record.colourTone.brightness;
        tone->hue = record.colourTone.hue;
        tone->toning = record.colourTone.toning;
        tone->channelMix = record.colourTone.channelMix;
        box->colorTone = std::move(tone);
        SetOverlay(*box, record);
        SetTransparency(*box, record);
        made = std::move(box);
        break;
    }
    case 2: {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        SetCommon(*text, record);
        text->locked = record.locked;
        text->description = record.description;
        text->replacedDescription = record.replacedDescription;
        text->text = ExplanatoryText(*text, UnescapeText(record.text));
        LOGFONTW font;
        if (!record.fontName.isEmpty() && FindDefinitionFont(record.fontName, &font)) {
            SetFaceName(font, record.fontName);
        } else {
            // A face of the books' system takes the installed family the text
            // layer draws it in (a serif stays a serif); any other missing
            // face the stock GUI font's. The book then names an installed face.
            font = InstalledGuiFont();
            if (!record.fontName.isEmpty() && MappedFaceNames().contains(record.fontName, Qt::CaseInsensitive))
                SetFaceName(font, MapFaceName(record.fontName, font.lfCharSet));
            font.lfWidth = 0;
            text->fontSubstituted = 1;
            fontsReplaced = 1;
        }
        if (record.fontSize < 6)
            text->sizeBelowMinimum = 1;
        const int size = std::clamp(record.fontSize, 6, 400);
        font.lfHeight = RoundToInt(size * 10 * 0.9);
        font.lfWeight = record.bold ? 700 : 0;
        font.lfItalic = BYTE(record.italic ? 1 : 0);
        font.lfUnderline = BYTE(record.underline ? 1 : 0);
        text->font = font;
        // The size the book was saved with stays the text's size: measured
        // again in the frame it would come back smaller with every save, and
        // with a substitute font any size at all.
        text->fontSize = size;
        text->kerning = record.kerning;
        text->kerningLength = record.kerning / d * 25.4 * 1000;
        text->vertical = record.vertical;
        text->alignment = record.alignment;
        text->equalSpacing = record.equalSpacing;
        text->textColor = record.colour;
        const bool oldVertical = text->vertical != 0 && HasVerticalRotationMark(text->text);
        made = std::move(text);
        if (oldVertical) {
            const int version = ModelRoles().GetLoading().GetLoadingFormatVersion();
            if ((version == 0 ? 28 : version) < 19)
                ++flaggedTextCount;
        }
        break;
    }
    case 3:
    case 4: {
        std::unique_ptr<CKD_LayerObject_Shape> shape;
        int* keyLineWidth = nullptr;
        int* locked = nullptr;
        if (record.type == 3) {
            auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
            keyLineWidth = &rectangle->keyLineWidth;
            locked = &rectangle->locked;
            shape = std::move(rectangle);
        } else {
            auto ellipse = std::make_unique<CQVX_LayerObject_Ellipse>();
            keyLineWidth = &ellipse->keyLineWidth;
            locked = &ellipse->locked;
            shape = std::move(ellipse);
        }
        SetCommon(*shape, record);
        *locked = record.locked;
        shape->fillEnabled = 1;
        shape->fillColor = record.colour;
        shape->lineColor = record.keyLine.colour | 0xFF000000u;
        *keyLineWidth = record.keyLine.width * 1000;
        shape->lineWidth = RoundToInt(units.PixelLength(record.keyLineEnable ? record.keyLine.width * 1000.0 : 0.0));
        shape->dashStyle = 0;
        SetDropShadow(*shape, record);
        SetTransparency(*shape, record);
        made = std::move(shape);
        break;
    }
    case 101: {
        auto line = std::make_unique<CQVX_LayerObject_Line>();
        SetCommon(*line, record);
        line->locked = record.locked;
        line->beginX = record.lineBeginX;
        line->beginY = record.lineBeginY;
        line->endX = record.lineEndX;
        line->endY = record.lineEndY;
        line->widthLength = record.lineWidth / d * 25.4 * 1000;
        line->width = RoundToInt(ConvertFromInternalLength(units.unit, line->widthLength, units.dpi));
        line->lineColor = record.colour;
        made = std::move(line);
        break;
    }
    default:
        return nullptr;
    }

    CKD_LayerObjBase* object = made.get();
    return page->AddObject(std::move(made)) >= 0 ? object : nullptr;
}
