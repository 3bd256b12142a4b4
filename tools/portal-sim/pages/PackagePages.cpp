#include "pages/PackagePages.h"

#include <fstream>
#include <iterator>

namespace portalsim {

namespace {

const char kPackagePath[] = "/autoupvane/ruvoup.exe";

void answerPackage(const httplib::Request&, httplib::Response& response, Portal& portal)
{
    std::ifstream file;
    if (!portal.packageFolder.empty())
        file.open(portal.packageFolder + "/ruvoup.exe", std::ios::binary);
    if (!file.is_open()) {
        response.status = 404;
        response.set_content("Not Found", "text/plain");
        return;
    }
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The server answers a Range header itself (206 with Content-Range), and
    // compresses no octet stream.
    response.set_content(std::move(bytes), "application/octet-stream");
}

} // namespace

std::vector<Page> packagePages()
{
    return {{kPackagePath, answerPackage}};
}

} // namespace portalsim
