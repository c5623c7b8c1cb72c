#pragma once

#include "http_message.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace vorna {

class HttpHandler;
class MultipartForm;

// The client of the platform's legacy API: a cheap copyable handle over its HTTP client,
// made wherever needed. A request in flight keeps the client and never refers to the
// handle that started it. Every answer is returned whatever its status; only a transport
// failure throws (ApiException with status 0 and the code "networkError").
class ApiServices final
{
public:
    ApiServices();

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
    QCoro::Task<Answer> get(QString url, QString params = {}) const;
    // POST of data as JSON (no body when data is null), with the extra headers.
    QCoro::Task<Answer> post(nlohmann::ordered_json data, QString url,
                             HttpHeaders headers = {}) const;
    // POST of a multipart form (a file upload), with the extra headers.
    QCoro::Task<Answer> postMultipart(MultipartForm form, QString url,
                                      HttpHeaders headers = {}) const;

    // The client a new handle takes: the shared one when set, otherwise a new one with the
    // legacy session, the client headers and the debug extras.
    static std::shared_ptr<HttpHandler> client();
    // A client that every new handle shares (the network inspector's, set at start while
    // the inspector is on); null for a new client per handle.
    static void setSharedClient(std::shared_ptr<HttpHandler> client);

private:
    std::shared_ptr<HttpHandler> m_http;
};

}  // namespace vorna
