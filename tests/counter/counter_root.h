#pragma once

// The app root as the dealer's sale pages see it: the order pages' root with the upload
// holder, the sale routes and the insurance document capture's.
#include "features/counter_sale/counter_sale_routes.h"
#include "features/insurance_capture/insurance_capture_routes.h"
#include "features/insurance_capture/presentation/insurance_document_cubit.h"

#include "orders_root.h"

namespace vorna::test {

class CounterPageTest : public OrdersPageTest
{
protected:
    CounterPageTest()
    {
        ProviderScope::of(&m_root->window).provide(&m_documents);
        addCounterSaleRoutes(m_root->routes);
        addInsuranceCaptureRoutes(m_root->routes);
    }

    // Pushes location above the probe page and keeps what it is popped with.
    void push(const QString &location, std::any extra = {})
    {
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        m_results.push_back(std::make_shared<std::optional<std::any>>());
        launch(pushAndKeep(m_root->navigator, location, std::move(extra), m_results.back()));
        AppRootStandIn::settle();
    }
    // What the last pushed page was popped with; none while it is open.
    std::optional<std::any> lastResult() const { return *m_results.back(); }

    InsuranceDocumentCubit m_documents;

private:
    static QCoro::Task<void> pushAndKeep(QPointer<VornaNavigator> navigator, QString location,
                                         std::any extra,
                                         std::shared_ptr<std::optional<std::any>> result)
    {
        std::any value = co_await navigator->push(std::move(location), std::move(extra));
        *result = std::move(value);
    }

    std::vector<std::shared_ptr<std::optional<std::any>>> m_results;
};

// One part of a multipart form as the server would split it.
struct FormPart
{
    QByteArray disposition;
    QByteArray type;
    QByteArray bytes;
};

inline std::vector<FormPart> formParts(const RecordedRequest &request)
{
    const QByteArray contentType = request.header("Content-Type");
    const QByteArray boundary = "--" + contentType.mid(contentType.indexOf('=') + 1);
    std::vector<FormPart> parts;
    qsizetype at = request.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        if (request.body.mid(start, 2) == "--")
            break;
        const QByteArray separator = "\r\n" + boundary;
        const qsizetype next = request.body.indexOf(separator, start);
        const QByteArray chunk = request.body.mid(start + 2, next - start - 2);
        const qsizetype headersEnd = chunk.indexOf("\r\n\r\n");
        FormPart part;
        for (const QByteArray &line : chunk.left(headersEnd).split('\n')) {
            if (line.startsWith("Content-Disposition: "))
                part.disposition = line.mid(21).trimmed();
            if (line.startsWith("Content-Type: "))
                part.type = line.mid(14).trimmed();
        }
        part.bytes = chunk.mid(headersEnd + 4);
        parts.push_back(part);
        at = next < 0 ? -1 : next + 2;
    }
    return parts;
}

}  // namespace vorna::test
