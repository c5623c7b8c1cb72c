#pragma once

#include "core/network/http_interceptor.h"

namespace vorna::render {

// Answers the legal documents with fixture documents, so that the legal pages render with
// data and no server: two pending documents and an accepted one.
class LegalFixtureAnswers final : public HttpInterceptor
{
public:
    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;

    // Answers the current API's legal documents from now on; once per process.
    static void install();
};

}  // namespace vorna::render
