#include "Page.h"

#include "PortalText.h"
#include "core/HexCodec.h"

namespace portalsim {

QString formValue(const httplib::Request& request, const char* key)
{
    return request.has_param(key) ? fromClientBytes(request.get_param_value(key)) : QString();
}

void answerPage(httplib::Response& response, const QString& bodyText)
{
    const QString page = QStringLiteral("<html><head><title>portal</title></head><body>") +
                         htmlEscaped(bodyText) + QStringLiteral("</body></html>");
    response.set_content(toClientBytes(page), "text/html; charset=windows-1252");
}

void answerReplyTable(httplib::Response& response, const QString& table)
{
    answerPage(response, stayvex::HexEncode(table));
}

} // namespace portalsim
