/*
 * Parses a JSON photo list and fills a TQVXSelvaroPhotoList from it. ReadSelvaroPhotoList clears
 * the list, lets ReadRoot fill it and clears it again on failure, so the helpers may return with
 * the list half filled. ReadImages has to run before ReadFolders, which looks up its photos by
 * path among the collected images. A helper that returns false rejects the whole file.
 */
#include "app/SelvaroPhotoListImport.h"

#include "definitions/TQVXSelvaroPhotoList.h"
#include "platform/CodePage.h"

#include <picojson.h>

#include <climits>
#include <exception>
#include <vector>

namespace {

// The pointer leads into the parsed object and is valid only while that object lives; null means
// the key is missing.
const picojson::value* Member(const picojson::object& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &found->second;
}

// Treats a missing key like one of the wrong type, so a true result also proves the pointer
// non-null for the get that follows.
template <typename T>
bool Is(const picojson::value* value)
{
    return value != nullptr && value->is<T>();
}

// The value must have passed Is<std::string> first, as the pointer is used without a test.
QString Text(const picojson::value* value)
{
    return Utf8ToString(QByteArray::fromStdString(value->get<std::string>()));
}

// Truncated toward zero; values beyond the int range keep its ends.
int TruncatedInt(double value)
{
    // Converting a double outside the int range is undefined in C++, so both ends are caught
    // before the cast. 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT_MAX.
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

bool ReadImages(const picojson::object& root, std::vector<CSelvaroImageFile>& images,
                const std::function<bool(const QString&)>& fileExists)
{
    // The key is optional: without an array there are no images, and every folder read later stays
    // without photos.
    const picojson::value* files = Member(root, "ImageFiles");
    if (!Is<picojson::array>(files))
        return true;
    for (const picojson::value& element : files->get<picojson::array>()) {
        if (!element.is<picojson::object>())
            return false;
        const picojson::object& entry = element.get<picojson::object>();
        const picojson::value* path = Member(entry, "Path");
        if (!Is<std::string>(path))
            return false;
        CSelvaroImageFile image;
        image.path = Text(path);
        // Comes before the other keys are checked, so an entry whose file is gone is skipped even
        // if its rating, label or angle is malformed.
        if (!fileExists(image.path))
            continue;
        const picojson::value* rate = Member(entry, "Rate");
        const picojson::value* label = Member(entry, "Label");
        const picojson::value* angle = Member(entry, "Angle");
        if (!Is<double>(rate) || !Is<double>(label) || !Is<double>(angle))
            return false;
        image.rate = TruncatedInt(rate->get<double>());
        image.label = TruncatedInt(label->get<double>());
        // The file counts quarter turns from 1: 1 gives 0 degrees, 2 gives 90 and 4 gives 270.
        image.angle = (angle->get<double>() - 1.0) * 90.0;
        images.push_back(image);
    }
    return true;
}

bool ReadProduct(const picojson::object& root, TQVXSelvaroPhotoList& list)
{
    const picojson::value* products = Member(root, "ProductCode");
    if (!Is<picojson::array>(products))
        return true;
    for (const picojson::value& element : products->get<picojson::array>()) {
        // The first complete product wins; elements after it are not even checked for their type.
        // This relies on the list having been cleared before the read, or an older product would
        // end the loop at once.
        if (list.GetProduct().state == 1)
            break;
        if (!element.is<picojson::object>())
            return false;
        const picojson::object& entry = element.get<picojson::object>();
        const picojson::value* bookType = Member(entry, "Booktype");
        const picojson::value* size = Member(entry, "Size");
        const picojson::value* page = Member(entry, "Page");
        const picojson::value* finish = Member(entry, "Finish");
        if (!Is<std::string>(bookType) || !Is<std::string>(size) || !Is<std::string>(page)
            || !Is<std::string>(finish))
            return false;
        list.SetProduct({1, Text(bookType), Text(size), Text(page), Text(finish)});
    }
    return true;
}

bool ReadFolders(const picojson::object& root, const std::vector<CSelvaroImageFile>& images,
                 TQVXSelvaroPhotoList& list)
{
    // Unlike the images and the product, the folder object and its list are required, though the
    // list may be empty.
    const picojson::value* folder = Member(root, "Folder");
    if (!Is<picojson::object>(folder))
        return false;
    const picojson::value* folders = Member(folder->get<picojson::object>(), "FolderList");
    if (!Is<picojson::array>(folders))
        return false;
    for (const picojson::value& element : folders->get<picojson::array>()) {
        if (!element.is<picojson::object>())
            return false;
        const picojson::object& entry = element.get<picojson::object>();
        const picojson::value* name = Member(entry, "Name");
        const picojson::value* photos = Member(entry, "PhotoList");
        if (!Is<std::string>(name) || !Is<picojson::array>(photos))
            return false;
        auto read = std::make_unique<CSelvaroFolderList>();
        read->name = Text(name);
        for (const picojson::value& photo : photos->get<picojson::array>()) {
            if (!photo.is<std::string>())
                return false;
            const QString path = Text(&photo);
            // Paths match without regard to case. A photo that ReadImages left out finds no match
            // and is dropped silently, while a path listed twice among the images is added twice.
            for (const CSelvaroImageFile& image : images) {
                if (image.path.compare(path, Qt::CaseInsensitive) == 0)
                    read->images.push_back(image);
            }
        }
        list.AppendFolder(std::move(read));
    }
    return true;
}

bool ReadRoot(const QByteArray& bytes, TQVXSelvaroPhotoList& list,
              const std::function<bool(const QString&)>& fileExists)
{
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    // picojson does not accept a byte-order mark, so parsing begins after its three bytes.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        first += 3;
    picojson::value value;
    std::string error;
    picojson::parse(value, first, last, &error);
    if (!error.empty() || !value.is<picojson::object>())
        return false;
    const picojson::object& root = value.get<picojson::object>();

    std::vector<CSelvaroImageFile> images;
    if (!ReadImages(root, images, fileExists) || !ReadProduct(root, list) || !ReadFolders(root, images, list))
        return false;
    // Checked last, when folders and product are already in the list; a failure here counts on the
    // caller to clear them.
    const picojson::value* version = Member(root, "AppVersion");
    if (!Is<std::string>(version))
        return false;
    list.SetAppVersion(Text(version));
    return true;
}

} // namespace

bool ReadSelvaroPhotoList(const QByteArray& bytes, TQVXSelvaroPhotoList& list,
                          const std::function<bool(const QString&)>& fileExists)
{
    list.Clear();
    bool read = false;
    try {
        read = ReadRoot(bytes, list, fileExists);
    } catch (const std::exception&) {
        // A number beyond the double range, or no memory for a huge list.
        read = false;
    }
    if (!read) {
        list.Clear();
        list.SetAppVersion(QString());
    }
    return read;
}
