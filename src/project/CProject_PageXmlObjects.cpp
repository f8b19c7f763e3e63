// The object writer of the page XML: one "object" element per page object,
// written line by line into the body and the checksum.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/PageXmlFormat.h"
#include "project/PictureStorage.h"

#include "pagedata/PageXmlNames.h"

#include "foundation/AppFolders.h"
#include "foundation/CBase64FileChunks.h"
#include "foundation/PlaneGeometry.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "platform/TextMetrics.h"
#include "shared/CQVXFilterData.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"
#include "shared/Sha256Context.h"

#include <QFileInfo>
#include <QIODevice>

namespace {

using namespace PageXmlName;

// The inner area of a sloppy border: 1.5/23 of the width and 1/12 of the
// height off each side.
constexpr double kSloppyInsetX = 0.13043478260869557 * 0.5;
// Both insets are halved because they come off two opposite sides. WrittenFrame multiplies them by
// the frame's width and height, so they work in whatever unit the page uses.
constexpr double kSloppyInsetY = 0.16666666666666663 * 0.5;

// Reads the high byte of the colour and nothing else, so callers can pass a full COLORREF whose
// other bytes carry the red, green and blue.
int Percent(COLORREF colour)
{
    return AlphaToPercent(int(GetAValue(colour)));
}

// Takes printf formats, so a %s needs a UTF-8 char pointer and never a QString; callers pass text
// through Utf8(...).constData(). Numbers come out with a decimal point whatever the user's locale,
// which keeps the XML the same on every machine.
QString Format(const char* format, auto... values)
{
    return QString::asprintf(format, values...);
}

// The pointer from constData() lives as long as the returned array. Used inside one call's
// argument list, the temporary survives until that call is done; kept in a variable past the
// statement, the pointer would dangle.
QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

QString Spaces(int count)
{
    return QString(count, u' ');
}

// "<name>" and "</name>\n", each after `indent` spaces.
QString OpenTag(int indent, const QString& name)
{
    // Adds no line break, unlike CloseTag, so a value can follow on the same line. Container
    // elements such as the effect append the break themselves.
    return Spaces(indent) + u'<' + name + u'>';
}

QString CloseTag(int indent, const QString& name)
{
    return Spaces(indent) + QStringLiteral("</") + name + QStringLiteral(">\n");
}

// "<name>text</name>\n" after two spaces.
QString Leaf(QLatin1String name, const QString& text)
{
    // The text goes in as it is, so a caller must have escaped it already, as WriteText does with
    // XmlObjectText. The closing tag has an indent of 0 because it ends the same line.
    return OpenTag(2, name) + text + CloseTag(0, name);
}

// Collects one object's lines; each goes out as soon as it is formed.
class CObjectLines {
public:
    // Keeps references to the device and the checksum, so both must outlive this object. The
    // indent is copied.
    CObjectLines(QIODevice& device, Sha256Context& context, const QString& indent)
        : m_device(device), m_context(context), m_indent(indent)
    {
    }
    // The line after the indent.
    bool Line(const QString& text) { return Raw(m_indent + text); }
    // The flag is sticky: after the first failed write the left side of the && is false and
    // nothing more reaches the device or the checksum. That is why the writers below can ignore
    // the results of their lines and the object loop can ask Ok() once at the end.
    bool Raw(const QString& text) { return m_ok && (m_ok = WritePageXmlText(m_device, m_context, text)); }
    bool Bytes(const char* data, qsizetype size)
    {
        return m_ok && (m_ok = WritePageXmlBytes(m_device, m_context, data, size));
    }
    bool Ok() const { return m_ok; }
    // For failures that no write reports, such as a picture piece that could not be delivered. It
    // stops the later lines just as a failed write does.
    void Fail() { m_ok = false; }

private:
    QIODevice& m_device;
    Sha256Context& m_context;
    QString m_indent;
    bool m_ok = true;
};

void WriteReverse(CObjectLines& lines, int mirror)
{
    // LAYERMIRROR_BOTH sets both flags. A value that is none of the three is written as two false
    // flags, so the element is present for an unmirrored object too.
    const bool horizontal = mirror == LAYERMIRROR_HORIZONTAL || mirror == LAYERMIRROR_BOTH;
    const bool vertical = mirror == LAYERMIRROR_VERTICAL || mirror == LAYERMIRROR_BOTH;
    lines.Line(Format("  <%s horizontal=\"%s\" vertical=\"%s\"/>\n", kReverse.data(), Utf8(XmlFlag(horizontal)).constData(),
                      Utf8(XmlFlag(vertical)).constData()));
}

void WriteDropShadow(CObjectLines& lines, const CKD_DropShadow& shadow)
{
    // The size is kept relative to 100 and written as an absolute figure: a stored 0 becomes 100
    // and a stored -10 becomes 90. The transparency comes from the alpha of the shadow's colour.
    lines.Line(Format("    <%s enable=\"%s\" size=\"%d\" length=\"%d\" transparency=\"%d\" diffusion=\"%d\" "
                      "rotate=\"%d\"/>\n",
                      kDropShadow.data(), Utf8(XmlFlag(shadow.enable)).constData(), shadow.size + 100, shadow.distance,
                      Percent(shadow.color), shadow.diffusion, TruncateToInt(shadow.angle)));
}

void WriteKeyLine(CObjectLines& lines, bool enable, COLORREF colour, int widthThousandths)
{
    // The integer division drops the remainder: 1500 is written as 1, and 999 as 0 even when the
    // key line is enabled.
    lines.Line(Format("    <%s enable=\"%s\" color=\"%s\" width=\"%d\"/>\n", kKeyLine.data(), Utf8(XmlFlag(enable)).constData(),
                      Utf8(XmlColor(colour)).constData(), widthThousandths / 1000));
}

void WriteGradation(CObjectLines& lines, const CKD_GradientFill& fill)
{
    // The enable flag here follows the kind of fill and not fill.enable, which WriteTransparency
    // and the overlay write on the element around this one. The coverage is a fraction, so 0.25 is
    // written as 25, and the fade-in is the alpha of the start colour.
    lines.Line(Format("      <%s enable=\"%s\" angle=\"%d\" application=\"%d\" fade-in=\"%d\"/>\n",
                      kGradation.data(), Utf8(XmlFlag(fill.kind != CKD_GradientFill::Solid)).constData(), TruncateToInt(fill.angle),
                      TruncateToInt(fill.coverage * 100), Percent(fill.startColor)));
}

void WriteTransparency(CObjectLines& lines, const CKD_GradientFill& fill)
{
    // The element stays open for the nested gradation line, and CloseTag(4) below must match its
    // four spaces. The two ends of the fill are split between them: the end colour's alpha goes
    // here, the start colour's into the gradation.
    lines.Line(Format("    <%s enable=\"%s\" application=\"%d\">\n", kTransparency.data(),
                      Utf8(XmlFlag(fill.enable)).constData(), Percent(fill.endColor)));
    WriteGradation(lines, fill);
    lines.Line(CloseTag(4, kTransparency));
}

void WriteTone(CObjectLines& lines, const CQVXFilterData& tone)
{
    lines.Line(Format("    <%s enable=\"%s\">\n", kTone.data(), Utf8(XmlFlag(tone.enabled)).constData()));
    lines.Line(Format("      <%s exposure=\"%d\" saturation=\"%d\" contrast=\"%d\" sharpness=\"%d\" gamma=\"%.2f\" "
                      "luminance=\"%d\" hue=\"%d\" union=\"%s\"/>\n",
                      kColor.data(), tone.exposure, tone.saturation, tone.contrast, tone.sharpness, tone.gamma, tone.luminance,
                      tone.hue, Utf8(XmlFlag(tone.toning)).constData()));
    lines.Line(Format("      <%s monochrome=\"%s\">\n", kChannelMixer.data(),
                      Utf8(XmlFlag(tone.channelMix.monochrome)).constData()));
    // The table holds references into the caller's tone and copies no row. It also fixes the order
    // red, green, blue, gray in which the mixer lines are written.
    const struct {
        QLatin1String name;
        const TQVXChannelMixRow& row;
    } rows[] = {{kMixerRed, tone.channelMix.red},
                {kMixerGreen, tone.channelMix.green},
                {kMixerBlue, tone.channelMix.blue},
                {kMixerGray, tone.channelMix.gray}};
    for (const auto& row : rows) {
        // The three values are taken back out of the packed form, so the file holds what packing
        // keeps of a row and not its fields directly.
        const std::uint64_t packed = row.row.Pack();
        lines.Line(Format("        <%s r=\"%d\" g=\"%d\" b=\"%d\"/>\n", row.name.data(), UnpackChannelMixR(packed),
                          UnpackChannelMixG(packed), UnpackChannelMixB(packed)));
    }
    lines.Line(CloseTag(6, kChannelMixer));
    lines.Line(CloseTag(4, kTone));
}

// Returns the tag without its end. The caller adds "/>" and a line break for an element without
// content, or WriteEmbeddedData adds ">" and goes on with the parts.
QString DataAttributes(const SStoredPicture& picture, int width, int height, const QString& templateFlag,
                       const QString& autofit, const QString& rasterization)
{
    // Built by joining: a path may hold "%1" and must not be substituted into.
    return Spaces(2) + u'<' + kData + QStringLiteral(" format-type=\"") + picture.formatType + QStringLiteral("\" original-path=\"")
           + XmlPath(picture.originalPath) + QStringLiteral("\" name=\"") + XmlPath(picture.name)
           + QStringLiteral("\" split-count=\"") + QString::number(StoredPartCount(picture))
           + QStringLiteral("\" value=\"") + XmlPath(picture.value) + QStringLiteral("\" width=\"")
           + QString::number(width) + QStringLiteral("\" height=\"") + QString::number(height)
           + QStringLiteral("\" template=\"") + templateFlag + QStringLiteral("\" autofit=\"") + autofit
           + QStringLiteral("\" rasterization=\"") + rasterization + QLatin1Char('"');
}

// The open data element: the Base64 parts need no escaping (their alphabet
// holds no character XML reserves), so they are written as they are.
void WriteEmbeddedData(CObjectLines& lines, const QString& indent, const QString& start,
                       const SStoredPicture& picture)
{
    // No line break follows the ">", so the first part starts on the same line. The checksum
    // covers these bytes as well, so a change of spacing changes it.
    lines.Line(start + QLatin1Char('>'));
    const int count = StoredPartCount(picture);
    const auto bytes = [&lines](const char* text, qsizetype size) { return lines.Bytes(text, size); };
    // The element names count from 1: with two parts, i = 0 and 1 give the suffixes 1 and 2. The
    // count was also written as split-count in the opening tag, so both must come from
    // StoredPartCount.
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i + 1);
        lines.Raw(indent + OpenTag(4, kValuePartPrefix + number));
        if (picture.fileParts) {
            // Pieces are taken in order, one per part. Ok() is tested first so that no piece is
            // asked for once a write has failed, and a false result has to be passed to Fail()
            // because the lines cannot see it otherwise.
            if (lines.Ok() && !picture.fileParts->WriteNextPiece(bytes))
                lines.Fail();
        } else {
            lines.Raw(picture.parts[i]);
        }
        lines.Raw(CloseTag(0, kValuePartPrefix + number));
    }
    lines.Raw(CloseTag(2, kData));
}

// Shrinks the frame to the inner area when a sloppy border's file is not on disk. A frame of 0, 0,
// 230, 120 has insets of 15 and 10 and is written as 15, 10, 215, 110. The work is done on a copy,
// so the object keeps its rectangle.
CKD_RectW WrittenFrame(const CKD_LayerObjBase& object)
{
    CKD_RectW frame = object.rect;
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object);
    if (box && box->frameKind == FRAMEKIND_SLOPPYBORDER && !QFileInfo::exists(box->framePath)) {
        const double insetX = frame.Width() * kSloppyInsetX;
        const double insetY = frame.Height() * kSloppyInsetY;
        frame = CKD_RectW(frame.left + insetX, frame.top + insetY, frame.right - insetX, frame.bottom - insetY);
    }
    return frame;
}

// An empty result makes WriteObjectElements skip the object. A new kind of object needs a word
// here and a branch in that method: with the word alone it would be written as an element without
// content.
QString ObjectType(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->illustration ? QStringLiteral("illust") : QStringLiteral("image");
    if (dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return QStringLiteral("text");
    if (dynamic_cast<const CQVX_LayerObject_Rectangle*>(&object))
        return QStringLiteral("rectangle");
    if (dynamic_cast<const CQVX_LayerObject_Ellipse*>(&object))
        return QStringLiteral("ellipse");
    if (dynamic_cast<const CQVX_LayerObject_Line*>(&object))
        return QStringLiteral("line");
    return QString();
}

// "true" for a page template's explanatory object, "replaced" for the
// user's text that took the place of one, "false" for any other.
QString DescriptionWord(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return XmlFlag(box->description != 0);
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object)) {
        // The object's own description flag wins: a text with both flags set is written as "true".
        if (text->description == 0 && text->replacedDescription != 0)
            return QStringLiteral("replaced");
        return XmlFlag(text->description != 0);
    }
    return XmlFlag(false);
}

void WriteText(CObjectLines& lines, CQVX_LayerObject_Text& text)
{
    // The returned rectangle is dropped; the call is made for its effect on the text before
    // fontSize is written further down. This is why the text is not const here, while the other
    // object writers take const objects.
    if (text.fontSize < 0)
        text.GetTextLayoutRect(nullptr);
    static const char* const kHorizontalModes[] = {"left", "center", "right"};
    static const char* const kVerticalModes[] = {"top", "center", "bottom"};
    const char* mode = "";
    // The same number means different words by direction: 2 is "right" in horizontal text and
    // "bottom" in vertical text. A value outside 0 to 2 must not index the tables and leaves the
    // mode empty.
    if (text.alignment >= 0 && text.alignment <= 2)
        mode = text.vertical ? kVerticalModes[text.alignment] : kHorizontalModes[text.alignment];
    lines.Line(Leaf(kText, XmlObjectText(text.text)));
    // The font name is joined and not formatted, and the format string starts with the quote that
    // ends the name attribute. Bold is true for a weight of exactly 700; 600 or 900 is written as
    // false.
    lines.Line(Spaces(2) + u'<' + kFont + QStringLiteral(" name=\"") + XmlPath(GetFaceName(text.font))
               + Format("\" size=\"%d\" bold=\"%s\" italic=\"%s\" underline=\"%s\"/>\n", RoundToInt(text.fontSize),
                        Utf8(XmlFlag(text.font.lfWeight == 700)).constData(),
                        Utf8(XmlFlag(text.font.lfItalic != 0)).constData(),
                        Utf8(XmlFlag(text.font.lfUnderline != 0)).constData()));
    lines.Line(Leaf(kColor, XmlColor(text.textColor)));
    lines.Line(Leaf(kKerning, QString::number(text.kerning)));
    lines.Line(Leaf(kEqualSpacing, XmlFlag(text.equalSpacing)));
    lines.Line(Leaf(kTextType, text.vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal")));
    lines.Line(Leaf(kTextMode, QString::fromLatin1(mode)));
    WriteReverse(lines, text.mirror);
}

void WriteLine(CObjectLines& lines, const CQVX_LayerObject_Line& line, int unit, int dpi)
{
    CKD_PointW begin(line.beginX, line.beginY);
    CKD_PointW end(line.endX, line.endY);
    // The conversions work on local copies, so the line object keeps its coordinates in the page's
    // unit.
    ConvertPointUnits(unit, QVXUNIT_INTERNAL, &begin, dpi);
    ConvertPointUnits(unit, QVXUNIT_INTERNAL, &end, dpi);
    // The ends are written as internal lengths but the width in pixels: thousandths of a
    // millimetre divided by 25.4 give inches, times the dpi. A width of 1000 at 300 dpi is 11.8
    // and is written as 12.
    lines.Line(Format("  <%s beginx=\"%d\" beginy=\"%d\" endx=\"%d\" endy=\"%d\" width=\"%d\"/>\n",
                      kLine.data(), XmlLength(begin.x), XmlLength(begin.y), XmlLength(end.x), XmlLength(end.y),
                      RoundToInt(line.widthLength * 0.001 / 25.4 * dpi)));
    lines.Line(Leaf(kColor, XmlColor(line.lineColor)));
    WriteReverse(lines, line.mirror);
}

template <class Shape>
void WriteShape(CObjectLines& lines, const Shape& shape)
{
    // Serves rectangles and ellipses through equal field names, without a common base being
    // needed. Both therefore share one element order: colour, mirroring, then the effects.
    lines.Line(Leaf(kColor, XmlColor(shape.fillColor)));
    WriteReverse(lines, shape.mirror);
    lines.Line(OpenTag(2, kEffect) + u'\n');
    WriteDropShadow(lines, shape.dropShadow);
    WriteKeyLine(lines, shape.lineWidth != 0, shape.lineColor, shape.keyLineWidth);
    WriteTransparency(lines, shape.transparency);
    lines.Line(CloseTag(2, kEffect));
}

} // namespace

// Returns false as soon as a picture cannot be stored or a line cannot be written. The body is
// then closed but keeps what was written so far, possibly an object without its end tag, so the
// caller must not use it as a finished page.
bool CProject::WriteObjectElements(Sha256Context& context, QIODevice& body, CQVXLayerManager& page, int mode,
                                   const QString& pictureFolder, const QString& stagingFolder,
                                   const QString& pageLabel, int pageIndex, int optionBits)
{
    const QString indent = PageXmlIndent(mode);
    const int unit = page.GetUnit();
    const int dpi = page.GetPageDpi();
    // Declared outside the loop so that one set of counters serves the pictures of the whole page.
    SPictureCounters counters;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (!object || IsLeftOutOfPageXml(*object, optionBits))
            continue;
        const QString type = ObjectType(*object);
        if (type.isEmpty())
            continue;

        CObjectLines lines(body, context, indent);
        CKD_RectW frame = WrittenFrame(*object);
        // Must come after WrittenFrame, which works in the page's own unit.
        ConvertRectToInternalLength(unit, frame, dpi);
        // The index is the object's place on the page and not a running number: if object 1 of
        // three is left out, the file holds 0 and 2. RecordStoredFile gets the same index for a
        // box.
        lines.Line(Format("<%s index=\"%d\" description=\"%s\" type=\"%s\" left=\"%d\" top=\"%d\" right = \"%d\" "
                          "bottom=\"%d\" rotate=\"%0.1f\" lock=\"%s\">\n",
                          kObject.data(), i, Utf8(DescriptionWord(*object)).constData(), Utf8(type).constData(),
                          XmlLength(frame.left), XmlLength(frame.top), XmlLength(frame.right),
                          XmlLength(frame.bottom), object->GetRotation(),
                          Utf8(XmlFlag(IsObjectLocked(*object))).constData()));

        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object)) {
            SStoredPicture picture;
            // These stay 0 for a box without an image, and PictureCentreOffset then skips its
            // fitting.
            int width = 0;
            int height = 0;
            const QString autofit = XmlFlag(box->templateBox && box->templateBox->autofit);
            if (box->hasImage) {
                if (!StoreBoxPicture(*this, *box, i, mode, pictureFolder, stagingFolder, pageLabel, pageIndex,
                                     counters, picture)) {
                    body.close();
                    return false;
                }
                // Records the stored picture alone and passes null for the material; the material
                // is recorded by a separate call below.
                if (mode == PAGEXML_CONTAINER && !picture.storedFile.isEmpty())
                    RecordStoredFile(pageIndex, i, &picture.storedFile, nullptr);
                // Has to follow StoreBoxPicture, which receives the record that sourcePath is read
                // from.
                GetImagePixelSize(picture.sourcePath, &width, &height, true);
                const QString start = DataAttributes(picture, width, height, XmlFlag(picture.templateFlag), autofit,
                                                     XmlFlag(box->rasterization));
                if (picture.embedded)
                    WriteEmbeddedData(lines, indent, start, picture);
                else
                    lines.Line(start + QStringLiteral("/>\n"));
            } else {
                // A box without an image still gets its data element. Template and rasterization
                // are empty here, not "false".
                lines.Line(DataAttributes(picture, 0, 0, QString(), autofit, QString()) + QStringLiteral("/>\n"));
            }

            CKD_PointW offset = PictureCentreOffset(*box, width, height);
            ConvertPointUnits(unit, QVXUNIT_INTERNAL, &offset, dpi);
            lines.Line(Format("  <%s X=\"%d\" Y=\"%d\" rotate=\"%0.1f\" movable=\"%s\" magnification=\"%0.3f\" "
                              "top=\"%0.1f\"/>\n",
                              kLocate.data(), XmlLength(offset.x), XmlLength(offset.y), box->imageRotation,
                              Utf8(XmlFlag(box->templateBox && box->templateBox->movable)).constData(),
                              box->magnificationY, box->imageTopAngle));
            WriteReverse(lines, box->mirror);

            int materialIndex = 0;
            QString materialPath;
            if (FindMaterialReference(*this, *box, mode, pictureFolder, page, &materialIndex, &materialPath)) {
                // A material is recorded under narrower conditions than a picture: the container
                // must be saved in the linked style and the frame file must lie in the cache
                // folder.
                if (mode == PAGEXML_CONTAINER && saveStyle == QVXSAVESTYLE_LINKED && IsInCacheFolder(box->framePath))
                    RecordStoredFile(pageIndex, i, nullptr, &materialPath);
                // The path has to be the last arg(): a "%1" inside it would be replaced by any
                // arg() that came after it.
                lines.Line(QStringLiteral("  <%1 index=\"%2\" original-path=\"%3\"/>\n")
                               .arg(box->frameKind == FRAMEKIND_SLOPPYBORDER ? kSloppyBorder : kMask)
                               .arg(materialIndex)
                               .arg(XmlPath(materialPath)));
            }

            lines.Line(OpenTag(2, kEffect) + u'\n');
            WriteDropShadow(lines, box->dropShadow);
            WriteKeyLine(lines, box->keyLineWidth != 0, box->keyLineColor, box->keyLinePixelWidth);
            // A box without a tone record is written with the neutral one that
            // reading it gives every box, so that the next save writes the same.
            WriteTone(lines, box->colorTone ? *box->colorTone : CQVXFilterData());
            // Colour and application are both read from the end colour, the second from its alpha.
            lines.Line(Format("    <%s enable=\"%s\" color=\"%s\" application=\"%d\">\n", kOverlay.data(),
                              Utf8(XmlFlag(box->overlay.enable)).constData(),
                              Utf8(XmlColor(box->overlay.endColor)).constData(), Percent(box->overlay.endColor)));
            WriteGradation(lines, box->overlay);
            lines.Line(CloseTag(4, kOverlay));
            WriteTransparency(lines, box->transparency);
            lines.Line(CloseTag(2, kEffect));
        } else if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object)) {
            WriteText(lines, *text);
        } else if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
            WriteLine(lines, *line, unit, dpi);
        } else if (const auto* rectangle = dynamic_cast<const CQVX_LayerObject_Rectangle*>(object)) {
            WriteShape(lines, *rectangle);
        } else if (const auto* ellipse = dynamic_cast<const CQVX_LayerObject_Ellipse*>(object)) {
            WriteShape(lines, *ellipse);
        }
        lines.Line(CloseTag(0, kObject));
        // One check covers every line of the object, since the flag keeps the first failure.
        if (!lines.Ok()) {
            body.close();
            return false;
        }
    }
    return true;
}

// Gives the distance from the box's centre to the picture's centre, in the page's unit; the caller
// converts it.
CKD_PointW PictureCentreOffset(const CQVX_LayerObject_Box& box, int width, int height)
{
    CKD_RectW image = box.GetImageRect(true);
    if (width > 0 && height > 0) {
        const CKD_RectW shape(0, 0, width, height);
        const CKD_RectW area(0, 0, image.Width(), image.Height());
        CKD_RectW fitted;
        int fit = ASPECTFIT_EXACT;
        FitAspectRectInFrame(&fitted, &shape, &area, &fit);
        // One side of the image rectangle is kept and the other follows from the pixel shape, with
        // left and top fixed, so the centre moves. For a box and image rectangle of 300 by 300 and
        // a picture of 200 by 100 fitted by width, the height becomes 150 and the offset is 0,
        // -75.
        if (fit == ASPECTFIT_WIDTH)
            image.bottom = image.top + image.Width() * height / width;
        else
            image.right = image.left + image.Height() * width / height;
    }
    return CKD_PointW((image.left + image.right) / 2 - (box.rect.left + box.rect.right) / 2,
                      (image.top + image.bottom) / 2 - (box.rect.top + box.rect.bottom) / 2);
}
