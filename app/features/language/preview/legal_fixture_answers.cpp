/*
 * Stands in for the server on one request path and hands other requests on to the next handler.
 */
#include "legal_fixture_answers.h"

namespace vorna::render {

namespace {

// The privacy entry has no Nepali title or body, so the pages also show a document that lacks a
// translation.
const QByteArray kLegalFixture = R"({"pending": [
  {"contentType": "terms", "role": "customer",
   "title": {"en": "Terms of use", "ne": "प्रयोगका सर्तहरू"},
   "bodyEn": "1. Cylinders are delivered to the address you choose.\n2. Pay the agent on delivery.",
   "bodyNe": "१. सिलिन्डर तपाईंले छानेको ठेगानामा पुर्‍याइन्छ।\n२. डेलिभरीमा एजेन्टलाई भुक्तानी गर्नुहोस्।",
   "publishedAt": "2026-03-01T10:00:00Z"},
  {"contentType": "privacy", "role": "owner", "title": {"en": "Privacy policy for merchants"},
   "bodyEn": "We keep your business details to serve your customers.",
   "publishedAt": "2026-02-14T06:00:00Z"}
], "accepted": [
  {"contentType": "refund", "role": "customer", "title": {"en": "Refund policy", "ne": "फिर्ता नीति"},
   "bodyEn": "Refunds go back the way you paid.", "publishedAt": "2025-11-20T08:00:00Z",
   "acceptedAt": "2025-12-02T09:30:00Z"}
]})";

}  // namespace

QCoro::Task<HttpResponse> LegalFixtureAnswers::intercept(HttpRequest request, HttpHandler &next)
{
    // The end of the path is compared, so the host and the API prefix before it do not matter; a
    // longer path below this one is passed on.
    if (!request.url.path().endsWith(QLatin1String("/me/legal-documents")))
        co_return co_await next.send(std::move(request));
    // The next handler is not called from here on, so this request goes no further.
    HttpResponse response;
    response.status = 200;
    response.headers.set("Content-Type", "application/json");
    response.body = kLegalFixture;
    co_return response;
}

}  // namespace vorna::render
