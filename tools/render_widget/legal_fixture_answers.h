#pragma once

#include "core/network/http_interceptor.h"

namespace vorna::render {

// Answers the legal documents with fixture documents, so that the legal pages render with
// data and no server: two pending documents and an accepted one.
class LegalFixtureAnswers final : public HttpInterceptor
{
public:
    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;

    // Points the current API at a placeholder host, with the credential store in memory and
    // the device online, and answers its legal documents; once per process.
    static void install();
};

}  // namespace vorna::render
