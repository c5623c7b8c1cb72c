/*
 * Builds the insurance capture page for the render tool, either as it opens or with a picture
 * already chosen. A wrapper widget provides the page's cubit, fills a route table and pushes the
 * page over an empty base route. For the chosen state a picture is painted into a temporary file,
 * the picture chooser is replaced by one that returns that file, and the page's own button handler
 * is run, so the page gets there through its normal code.
 */
#include "counter_preview.h"

#include "features/order/counter_sale_routes.h"
#include "features/order/presentation/cubit/insurance_document_cubit.h"
#include "features/order/presentation/views/insurance/insurance_document_capture_page.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/picture_picker.h"
#include "core/widget/buttons/cus_button.h"
#include "kit_renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

// A photographed paper: a cream page with lines of text on a dark desk.
QString fixtureDocumentPicture()
{
    // The name is fixed, so a later run overwrites the picture instead of leaving another one
    // behind.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("vorna_preview_beema.png"));
    QImage image(900, 1200, QImage::Format_RGB32);
    image.fill(QColor(40, 34, 30));
    QPainter painter(&image);
    painter.fillRect(QRect(90, 80, 720, 1040), QColor(246, 240, 226));
    painter.setPen(QPen(QColor(90, 90, 110), 6));
    for (int y = 200; y < 1000; y += 60)
        painter.drawLine(150, y, y % 120 ? 700 : 560, y);
    painter.end();
    image.save(path, "PNG");
    return path;
}

class CounterPagePreview final : public QWidget
{
public:
    CounterPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                       QWidget *parent)
        : QWidget(parent)
    {
        ProviderScope &scope = ProviderScope::of(this);
        // Provided before the first route is opened, so that a page can find the cubit while it is
        // being built.
        scope.provide(&m_documents);
        addCounterSaleRoutes(m_routes);
        // An empty page to lie under the pushed one.
        m_routes.add(QStringLiteral("/RenderBase"),
                     [](const RouteState &, QWidget *page) { return new QWidget(page); });
        m_navigator = new VornaNavigator(m_routes, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        m_navigator->go(QStringLiteral("/RenderBase"));
        m_push = m_navigator->push(location, std::move(extra));
        setMinimumHeight(options.size.height());
    }

    // Null when the current page is of another type, so Page has to match the location that was
    // pushed.
    template <typename Page> Page *page() const
    {
        return dynamic_cast<Page *>(m_navigator->currentPage());
    }

private:
    InsuranceDocumentCubit m_documents;
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    // The result of the pushed page; it is held here and not awaited, since the preview has no use
    // for it.
    QCoro::Task<std::any> m_push;
};

QWidget *capturePreview(bool chosen, const RenderOptions &options, QWidget *host)
{
    auto *preview =
        new CounterPagePreview(QStringLiteral("/InsuranceDocumentCapturePage"),
                               InsuranceDocumentCaptureArgs{.docType = "beema"}, options, host);
    if (chosen) {
        const QString picture = fixtureDocumentPicture();
        // Answers without showing a dialog, which would wait for a user.
        setPictureChooser([picture](QWidget *) -> QCoro::Task<QString> { co_return picture; });
        preview->page<InsuranceDocumentCapturePage>()->chooseButton()->args().onPressed();
        // Handling the press may take several rounds of events. The count is fixed, so the loop
        // ends even if the page does not change.
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        // The chooser is set through a free function and not on this page, so it is taken back
        // once the events have run.
        setPictureChooser({});
    }
    return preview;
}

}  // namespace

QStringList counterPreviewTargets()
{
    return {QStringLiteral("insurance_capture_page"),
            QStringLiteral("insurance_capture_page_chosen")};
}

// The names compared here have to match counterPreviewTargets; another name gives null.
QWidget *buildCounterPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    if (target == QLatin1String("insurance_capture_page"))
        return capturePreview(false, options, host);
    if (target == QLatin1String("insurance_capture_page_chosen"))
        return capturePreview(true, options, host);
    return nullptr;
}

}  // namespace vorna::render
