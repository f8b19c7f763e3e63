#pragma once
// Text measuring and writing in the terms the page code was laid out with: a
// LOGFONTW (positive height = cell height, negative = character height,
// weight 700 = bold), integer extents, and a character extra added after
// every character. The layout code talks to ITextMetrics only, so its rules are
// tested with a deterministic fake; the editor and the text-render service
// share the one real implementation (CTextMetrics), so the service's masks
// match what the editor shows.
//
// All lengths are device pixels. Fonts are used as given: callers switch
// underline and strike-out off themselves where they draw those as lines.

#include "platform/WinTypes.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;

    // The extent of one line: cx is the sum of the character advances, each
    // followed by `extra` pixels (the last one too); cy is the cell height.
    virtual SIZE GetTextExtent(const LOGFONTW& font, const QString& line, int extra) const = 0;
    // Whether the font itself (no fallback to other fonts) has a glyph for the
    // character.
    virtual bool HasGlyph(const LOGFONTW& font, char32_t character) const = 0;
    // HasGlyph for each character of a line, in its order: the face is looked
    // up once for the line, not once a character.
    virtual std::vector<bool> HasGlyphs(const LOGFONTW& font, const QList<uint>& characters) const
    {
        std::vector<bool> found;
        found.reserve(std::size_t(characters.size()));
        for (uint character : characters)
            found.push_back(HasGlyph(font, char32_t(character)));
        return found;
    }
    // Writes one line with the top-left of its first cell at (x, y), advancing
    // exactly as GetTextExtent counts.
    virtual void DrawTextLine(QPainter& painter, const LOGFONTW& font, double x, double y, const QString& line,
                              int extra, const QColor& colour) const = 0;
    // The glyph outlines of a text at an em size in pixels, the face and style
    // taken from the font (its height is ignored). Lines break only at LF (a CR
    // before it is dropped); the first line's cell top lies at `origin.y`.
    // Blanks have no outline: a text of blanks gives an empty path.
    virtual QPainterPath GetTextPath(const LOGFONTW& font, double emSize, QPointF origin,
                                     const QString& text) const = 0;
};

// The character set byte of Japanese fonts.
constexpr BYTE SHIFTJIS_CHARSET = 128;

// The font of dialogs and controls on the system the books were made on.
LOGFONTW GetDefaultGuiFont();

QString GetFaceName(const LOGFONTW& font);
void SetFaceName(LOGFONTW& font, const QString& face);

// The installed family that stands in for a face name of the books' system: an installed face is kept, another
// spelling of one ("DejaVuSans-Bold") becomes its family (ResolveInstalledFamily); Japanese faces become the CJK
// family, Latin ones the DejaVu families; an unknown face goes by the character set.
QString MapFaceName(const QString& face, BYTE charSet = 0);

// Counts the changes of the application's font database (fonts added or
// removed while it runs); what was drawn from fonts before may have changed.
int FontDatabaseGeneration();

// The face names of the books' system that MapFaceName knows, in its order.
QStringList MappedFaceNames();

// Registers the mapping with Qt's font substitution, so fonts built elsewhere
// from stored face names (controls, previews) find the same families.
void InstallFaceSubstitutions();

// The shared real implementation.
const ITextMetrics& DefaultTextMetrics();
