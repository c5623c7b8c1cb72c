#pragma once

#include "http_message.h"

#include <QCoro/QCoroTask>

namespace vorna {

// Sends a request and completes with its answer; a transport failure comes back as a
// response that was not received, never as an exception.
class HttpHandler
{
public:
    virtual ~HttpHandler() = default;
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

// One link of a client's chain: it may change the request, answer it itself, or pass it on
// to next and look at (or replace) what comes back.
class HttpInterceptor
{
public:
    virtual ~HttpInterceptor() = default;
    virtual QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) = 0;
};

}  // namespace vorna
