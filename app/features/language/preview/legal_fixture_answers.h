#pragma once

#include "core/network/http_interceptor.h"

namespace vorna::render {

// Answers the legal documents with fixture documents, so that the legal pages render with
// data and no server: two pending documents and an accepted one. Added to a target's
// environment (PreviewEnvironment::addInterceptor).
class LegalFixtureAnswers final : public HttpInterceptor
{
public:
    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;
};

}  // namespace vorna::render
