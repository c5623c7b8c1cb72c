#pragma once

#include "http_message.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace vorna {

class HttpHandler;

// The client of the platform's legacy API. Holds no state; make one wherever needed.
// Every answer is returned whatever its status; only a transport failure throws
// (ApiException with status 0 and the code "networkError").
class ApiServices final
{
public:
    struct Answer
    {
        int status = 0;
        HttpHeaders headers;
        QByteArray body;

        // The body decoded from JSON; a body that is not JSON as a text, an empty one as null.
        nlohmann::ordered_json data() const;
    };

    // GET of url with params appended as it stands (a ready query text such as
    // "?status=placed&page=1").
    QCoro::Task<Answer> get(QString url, QString params = {});
    // POST of data as JSON (no body when data is null), with the extra headers.
    QCoro::Task<Answer> post(nlohmann::ordered_json data, QString url, HttpHeaders headers = {});

    // The client of one call: the inspector's shared client while the inspector is on,
    // otherwise a new one with the legacy session, the client headers and the debug
    // extras.
    static std::shared_ptr<HttpHandler> client();

private:
    static QCoro::Task<Answer> send(HttpRequest request);
};

}  // namespace vorna
