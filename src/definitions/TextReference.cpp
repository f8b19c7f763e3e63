#include "definitions/TextReference.h"

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/DefinitionServices.h"

namespace {

// Deep enough for any chain that real definition files use (a variable whose
// value names a character-set entry), small enough to end a cycle at once.
constexpr int kMaxReferenceDepth = 8;

// Resolving one text may call the application, which resolves variable values
// with this function again. Depth and the cycle mark are kept per thread
// because workers resolve texts concurrently.
thread_local int t_referenceDepth = 0;
thread_local bool t_cycleFound = false;

class CReferenceDepthGuard {
public:
    CReferenceDepthGuard() { ++t_referenceDepth; }
    ~CReferenceDepthGuard() { --t_referenceDepth; }
    CReferenceDepthGuard(const CReferenceDepthGuard&) = delete;
    CReferenceDepthGuard& operator=(const CReferenceDepthGuard&) = delete;
};

QString ResolveOneStep(const CQVXXmlCharaSet* charset, const QString& text)
{
    if (text.front() == QLatin1Char('%'))
        return GetDefinitionTextVariable(text.mid(1));
    if (text.front() == QLatin1Char('#') && (text.size() < 2 || text[1] != QLatin1Char('#'))) {
        static const CQVXXmlCharaSet noEntries;
        QString resolved;
        (charset ? charset : &noEntries)->ResolveReference(text, &resolved);
        return resolved;
    }
    return text;
}

} // namespace

QString ResolveTextReference(const CQVXXmlCharaSet* charset, const QString& text)
{
    if (text.isEmpty())
        return text;
    if (t_referenceDepth >= kMaxReferenceDepth) {
        t_cycleFound = true;
        return QString();
    }
    const bool outermost = t_referenceDepth == 0;
    QString resolved;
    {
        CReferenceDepthGuard guard;
        resolved = ResolveOneStep(charset, text);
    }
    // Whatever a cycle left on its way back out (a half-built list key) is
    // not shown: the whole text resolves to nothing.
    if (outermost && t_cycleFound) {
        t_cycleFound = false;
        return QString();
    }
    return resolved;
}
