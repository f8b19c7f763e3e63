#pragma once
// The book file of the open, save and memory benchmarks: 100 A4 pages of save
// style 1, each with one embedded 12-megapixel JPEG photo with a soft drop
// shadow, a gradient rectangle and a text, and its page thumbnail rendered,
// as a book made in the editor has them. The definitions it is made from are
// written into the benchmark's own user root.
//
// The photos are four distinct ones, copied to one file a page (making and
// encoding a hundred would take longer than the runs).

#include "BenchPhoto.h"

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/ProjectOpenThread.h"
#include "project/ProjectSaveThread.h"
#include "project/TQVXProjectThreadParam.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/TextMetrics.h"

#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <thread>

constexpr int kBenchBookPages = 100;

namespace bench_book {

inline QByteArray SpecXml(int pages)
{
    QByteArray documents;
    for (int i = 1; i <= pages; ++i)
        documents += QStringLiteral("  <document file=\"inner\" iofilename=\"p%1\" pdftitle=\"Page %1\">Page %1</document>\n")
                         .arg(i, 3, 10, QLatin1Char('0'))
                         .toUtf8();
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<bookspec checksum="">
 <page-set booktype="PHOTO" size="A4" page="100">
)" + documents
           + R"( </page-set>
 <files>
  <datafile id="inner" filepath="inner.xml">
   <whitebase width="2480" height="3508" dpi="300" origin-x="59" origin-y="59"/>
   <name>Page</name>
   <finish-area x="59" y="59" width="2362" height="3390"/>
   <fill-area x="0" y="0" width="2480" height="3508"/>
   <pdf-pagesize width="2480" height="3508" offset-x="0" offset-y="0"/>
  </datafile>
 </files>
</bookspec>
)";
}

inline const QByteArray kIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo book</booktype-item></booktype>
 <size><size-set booktype="PHOTO"><size-item val="A4">A4</size-item></size-set></size>
 <page><page-set><page-item val="100">100</page-item></page-set></page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="srgb" filepath="color/sRGB.icc">sRGB</colorspace-item></colorspace-set></colorspace>
 <spec filepath="bench/bookspec.xml"/>
 <orderform filepath="bench/orderform.xml"/>
 <ui filepath="bench/ui.xml"/>
 <xmlfmt filepath="bench/xmlfmt.xml"/>
</bookindex>
)";

inline const QByteArray kOrderForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<orderform checksum="">
 <file name="order.pdf"><file-param>PHOTO</file-param></file>
</orderform>
)";

inline const QByteArray kOptionForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<form checksum=""><area width="400" height="300"/></form>
)";

inline const QByteArray kStreamFormat = R"(<?xml version="1.0" encoding="UTF-8"?>
<xmlfmt checksum=""><stream><item>first</item><param>one</param></stream></xmlfmt>
)";

inline bool WriteStamped(const QString& path, QByteArray bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return StampXmlChecksum(bytes) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The services answer a book's open and save as the program does, with the
// definitions of bench/index.xml, and the base picture every book's frame set
// is drawn from is in place.
inline void AnswerBookLoading(CFakeProjectServices& services, CFakeModelServices& model)
{
    services.bookIndexPath = QStringLiteral("bench/index.xml");
    services.onSetLoadingState = [&model](int version, bool asTemplate) {
        model.loadingFormatVersion = version;
        model.loadingTemplate = asTemplate;
    };
    services.onSetLoadingSaveStyle = [&model](int style) { model.loadingSaveStyle = style; };
    model.activeSaveStyle = 1;
    const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
    QDir().mkpath(borders);
    QImage base(16, 16, QImage::Format_ARGB32);
    base.fill(Qt::white);
    base.save(borders + QStringLiteral("/BASE.png"));
}

} // namespace bench_book

// The definitions, the services answering for the program, and the book
// made in memory (`project`); SaveAs writes it, Open reads a file into a new
// project. `error` says what could not be made.
struct SBenchBookFile {
    CFakeModelServices model;
    CFakeProjectServices services;
    QTemporaryDir dir;
    CProject project;
    QString path; // where the book was last saved
    QString error;

    explicit SBenchBookFile(bool makeBook = true)
    {
        using namespace bench_book;
        const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/bench/");
        if (!WriteStamped(root + QStringLiteral("bookspec.xml"), SpecXml(kBenchBookPages))
            || !WriteStamped(root + QStringLiteral("index.xml"), kIndex)
            || !WriteStamped(root + QStringLiteral("orderform.xml"), kOrderForm)
            || !WriteStamped(root + QStringLiteral("ui.xml"), kOptionForm)
            || !WriteStamped(root + QStringLiteral("xmlfmt.xml"), kStreamFormat)) {
            error = QStringLiteral("the definitions were not written");
            return;
        }
        AnswerBookLoading(services, model);
        if (makeBook)
            MakeBook(root);
    }

    // Saves the book (save style 1) to `target`; true when it was written.
    bool SaveAs(const QString& target)
    {
        if (!Save(project, target))
            return false;
        path = target;
        return true;
    }

    // Saves a book (save style 1) to `target` as the save worker does.
    static bool Save(CProject& book, const QString& target)
    {
        book.saveStyle = QVXSAVESTYLE_INSIDE;
        book.projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = &book;
        param->mode = kProjectModeSaveAs;
        param->filePath = target;
        param->previousStyle = 1;
        return SaveProjectThreadProc(param) == 0;
    }

    // Opens the file into `into` as the editor does, on one thread a processor.
    static QString Open(const QString& file, CProject& into)
    {
        const int processors = int(std::max(1u, std::thread::hardware_concurrency()));
        into.projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = &into;
        param->mode = kProjectModeOpen;
        param->filePath = file;
        if (OpenProjectThreadProc(param, processors) != 0 || into.GetPageCount() != kBenchBookPages)
            return QStringLiteral("the book was not opened (error %1, %2 pages) %3")
                .arg(param->errorCode.load())
                .arg(into.GetPageCount())
                .arg(into.lastErrorText);
        return QString();
    }

private:
    void MakeBook(const QString& root)
    {
        QStringList photos;
        for (int i = 0; i < 4; ++i) {
            const QImage image = MakeBenchPhoto(4000, 3000, {{0, QColor(60, 110, 160)}, {1, QColor(220, 170, 110)}},
                                                quint32(i + 1), 300);
            photos << dir.filePath(QStringLiteral("distinct%1.jpg").arg(i));
            QFile file(photos.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(EncodeBenchJpeg(image, 92)) <= 0) {
                error = QStringLiteral("the photos were not written");
                return;
            }
        }
        const TQVXXMLValue bookType{QStringLiteral("PHOTO"), QStringLiteral("Photo book"), 1, 0, 1, 0};
        if (!project.CreateProject(root, QStringLiteral("bookspec.xml"), QStringLiteral("orderform.xml"),
                                   QStringLiteral("ui.xml"), QStringLiteral("xmlfmt.xml"), bookType,
                                   TQVXXMLValue{QStringLiteral("A4"), QStringLiteral("A4")},
                                   TQVXXMLValue{QStringLiteral("100"), QStringLiteral("100")},
                                   TQVXXMLValue{QStringLiteral("matte"), QStringLiteral("Matte")},
                                   TQVXColorSpace{QStringLiteral("srgb"), QStringLiteral("color/sRGB.icc"),
                                                  QStringLiteral("sRGB")})) {
            error = QStringLiteral("the book was not made: ") + project.lastErrorText;
            return;
        }
        for (int page = 0; page < kBenchBookPages; ++page) {
            const QString photo = dir.filePath(QStringLiteral("photo%1.jpg").arg(page, 3, 10, QLatin1Char('0')));
            QFile::copy(photos[page % 4], photo);
            CQVXLayerManagerList* history = project.GetPageHistory(page);
            std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
            auto* state = static_cast<CQVXLayerManager*>(copy.get());

            auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
            rectangle->rect = CKD_RectW(10000, 232000, 200000, 290000);
            rectangle->fillEnabled = 1;
            rectangle->fillColor = 0xFFE0C0A0;
            rectangle->fill.enable = 1;
            rectangle->fill.kind = CKD_GradientFill::PathGradient;
            rectangle->fill.startColor = 0xFFFFFFFF;
            rectangle->fill.endColor = 0xFFC08040;
            state->AddObject(std::move(rectangle));

            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(10000, 12000, 200000, 154500);
            box->hasImage = 1;
            box->path = photo;
            box->originalPath = photo;
            box->dropShadow.enable = 1;
            box->dropShadow.distance = 10;
            box->dropShadow.angle = -45;
            box->dropShadow.diffusion = 8;
            box->dropShadow.color = 0x80000000;
            state->AddObject(std::move(box));

            auto text = std::make_unique<CQVX_LayerObject_Text>();
            text->rect = CKD_RectW(20000, 240000, 190000, 252000);
            text->font = GetDefaultGuiFont();
            SetFaceName(text->font, QStringLiteral("DejaVu Sans"));
            text->font.lfHeight = 24;
            text->autoFit = 0;
            text->text = QStringLiteral("Summer by the lake, page %1").arg(page + 1);
            state->AddObject(std::move(text));

            history->Push(*state);
            project.RefreshPageThumbnail(page);
        }
    }
};
