// Reading one page document whose three pictures are embedded as 10 MB
// Base64 parts: the page-data reader (DOM load, the read with its three
// ".base64" text files) against the least the same work needs: libxml2
// parsing the same file with the same options and a plain loop writing each
// part's text into a file as the UTF-16 text those files hold. Target: the
// reader takes at most 1.5 times that.
// Run from a RelWithDebInfo build; the cache files go to a temporary root.

#include "BenchMain.h"

#include "pagedata/CQVXXmlPageData.h"
#include "model/IModelLoading.h"

#include "platform/UserRoot.h"
#include "platform/XmlDom.h"
#include "shared/XmlLoaders.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Points at the QTemporaryDir local to main, which owns it; it is null until main sets it, so
// nothing here may use it before then.
QTemporaryDir* g_folder = nullptr;
// Path of the page written once by main and read by both benchmarks, so they work on identical
// input.
QString g_page;

// Builds the document and returns its path, or a null string if the file can't be opened.
QString WritePage()
{
    const QString path = g_folder->filePath(QStringLiteral("page.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // 'A' is a Base64 digit and the length, 10485760, is a multiple of 4, so the text is
    // well-formed Base64 without padding.
    const QByteArray part(10 * 1024 * 1024, 'A');
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuentarisZuzav version=\"1.0\" checksum=\"\">\n"
               "  <page pageID=\"1\" fileID=\"inner\">\n    <object-set>\n");
    for (int i = 0; i < 3; ++i) {
        file.write("      <object index=\"" + QByteArray::number(i)
                   + "\" description=\"false\" type=\"image\" left=\"0\" top=\"0\" right = \"1000\" bottom=\"1000\" "
                     "rotate=\"0.0\" lock=\"false\">\n"
                     "        <data format-type=\"base64\" original-path=\"C:/p/a.jpg\" name=\"P01-"
                   + QByteArray::number(i + 1)
                   + ".jpg\" split-count=\"1\" value=\"\" width=\"10\" height=\"10\" template=\"false\" "
                     "autofit=\"false\" rasterization=\"false\">        <value_1>");
        file.write(part);
        file.write("</value_1>\n  </data>\n"
                   "        <locate X=\"0\" Y=\"0\" rotate=\"0.0\" movable=\"false\" magnification=\"1.000\" top=\"0.0\"/>\n"
                   "        <reverse horizontal=\"false\" vertical=\"false\"/>\n"
                   "        <effect>\n"
                   "          <dropshadow enable=\"false\" size=\"100\" length=\"10\" transparency=\"50\" diffusion=\"5\" rotate=\"-45\"/>\n"
                   "          <keyline enable=\"false\" color=\"000000\" width=\"6\"/>\n"
                   "          <overlay enable=\"false\" color=\"000000\" application=\"50\">\n"
                   "            <gradation enable=\"false\" angle=\"-45\" application=\"100\" fade-in=\"0\"/>\n"
                   "          </overlay>\n"
                   "          <transparency enable=\"false\" application=\"50\">\n"
                   "            <gradation enable=\"false\" angle=\"-45\" application=\"100\" fade-in=\"100\"/>\n"
                   "          </transparency>\n"
                   "        </effect>\n"
                   "      </object>\n");
    }
    file.write("    </object-set>\n  </page>\n</QuentarisZuzav>\n");
    // The QFile closes as it goes out of scope, flushing its buffer, so the page is complete on
    // disk when the caller gets the path.
    return path;
}

// Times the reader under test. The reader object is made and destroyed inside each iteration, so
// both count towards the time.
void ReadPage(benchmark::State& state)
{
    // Must name the same folder that main puts into kUserRootVariable, or the clean-up below would
    // miss the reader's files.
    const QString user = g_folder->filePath(QStringLiteral("user"));
    for (auto _ : state) {
        CQVXXmlPageData reader(GetModelLoading());
        const unsigned result = LoadXmlDomFile(
            g_page, [&reader](CXmlDocument& document) { return CQVXXmlPageData::ReadPageDom(document, &reader); });
        if (result != 0 || reader.content.objects.size() != 3)
            state.SkipWithError("the page was not read");
        // Deleting is kept off the clock, and the next iteration starts without the files of this
        // one.
        state.PauseTiming();
        QDir(user).removeRecursively();
        state.ResumeTiming();
    }
}

// Each part's text widened to UTF-16 (little-endian) a megabyte at a time.
void WriteWidened(QFile& file, QByteArrayView text)
{
    constexpr qsizetype kSlice = 1 << 20;
    // Zeroed once and shared by the slices: the loop writes just the even bytes, so the odd ones,
    // the high halves, stay 0. 'A' becomes 41 00. This is right for ASCII such as Base64, not for
    // multi-byte UTF-8.
    std::vector<char> wide(size_t(std::min(text.size(), kSlice)) * 2, 0);
    for (qsizetype start = 0; start < text.size(); start += kSlice) {
        // The last slice may be shorter: 1.5 MB of text goes out as 1048576 and then 524288
        // characters. Empty text writes nothing.
        const qsizetype length = std::min(kSlice, text.size() - start);
        for (qsizetype i = 0; i < length; ++i)
            wide[size_t(i) * 2] = text[start + i];
        file.write(wide.data(), length * 2);
    }
}

// The reference: parses the same page and writes 0.base64, 1.base64 and 2.base64, numbered in
// document order.
void ParseAndWriteParts(benchmark::State& state)
{
    const QString parts = g_folder->filePath(QStringLiteral("parts"));
    for (auto _ : state) {
        CXmlDocument document;
        if (!document.Load(g_page))
            state.SkipWithError("the page was not parsed");
        // Needed in each iteration, since the clean-up below removes the folder itself.
        QDir().mkpath(parts);
        int index = 0;
        for (const CXmlElement& object : document.Root().FirstChild("page").FirstChild("object-set").Children("object")) {
            QFile file(parts + QStringLiteral("/%1.base64").arg(index++));
            if (!file.open(QIODevice::WriteOnly))
                state.SkipWithError("no part file");
            // The text may arrive in several pieces; each is appended to the same open file, so
            // their order makes up the part.
            object.FirstChild("data").FirstChild("value_1").ForEachTextPiece(
                [&file](QByteArrayView piece) { WriteWidened(file, piece); });
        }
        state.PauseTiming();
        QDir(parts).removeRecursively();
        state.ResumeTiming();
    }
}

BENCHMARK(ParseAndWriteParts)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    qputenv(kUserRootVariable, QFile::encodeName(folder.filePath(QStringLiteral("user"))));
    g_page = WritePage();
    // The names must match the registered functions; 1.5 is the limit for ReadPage's time over
    // ParseAndWriteParts'.
    return RunRegisteredBenchmarks(argc, argv, {{"ReadPage", "ParseAndWriteParts", 1.5}});
}
