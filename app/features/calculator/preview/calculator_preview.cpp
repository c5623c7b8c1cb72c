/*
 * Builds the calculator screens that the render registry can draw by name. A target name goes to
 * buildCalculatorPreview, which opens the real page through the feature's own route table and then
 * drives it into a fixed state, either loan figures typed in the EMI mode or keys tapped on the
 * pad.
 */
#include "calculator_preview.h"

#include "features/calculator/calculator_routes.h"
#include "features/calculator/presentation/calculator_page.h"
#include "features/calculator/presentation/widgets/calc_widgets.h"

#include "core/navigation/tile_routes.h"
#include "core/widget/fields/cus_text_form.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_target_registry.h"

#include <QWidget>

namespace vorna::render {

namespace {

class CalculatorPagePreview final : public QWidget
{
public:
    CalculatorPagePreview(const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        addCalculatorRoutes(m_pages.routes());
        m_pages.open(this, kCalculatorRoute.path(), {}, options);
    }
    CalculatorPage *page() const { return m_pages.page<CalculatorPage>(); }

private:
    PreviewNavigator m_pages;
};

}  // namespace

QStringList calculatorPreviewTargets()
{
    return {QStringLiteral("calculator_page"), QStringLiteral("calculator_page_emi")};
}

QWidget *buildCalculatorPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // An unknown name is refused before anything is created, so host gains no child widget.
    if (!calculatorPreviewTargets().contains(target))
        return nullptr;
    PreviewEnvironment::of(host);
    auto *preview = new CalculatorPagePreview(options, host);
    CalculatorPage *page = preview->page();
    // page is null when the opened route holds no CalculatorPage; the preview is then returned
    // undriven.
    if (page && target == QLatin1String("calculator_page_emi")) {
        page->setMode(CalculatorPage::Mode::emi);
        const QString typed[] = {QStringLiteral("100000"), QStringLiteral("12"),
                                 QStringLiteral("12")};
        // The texts are matched to the EMI fields by position, "100000" going to the first, so the
        // mode needs at least three fields.
        for (int index = 0; index < 3; ++index)
            page->fields(CalculatorPage::Mode::emi)[index]->setText(typed[index]);
    } else if (page) {
        // The taps spell 1250 + 3 and end without an equals key, which keeps the sum in progress.
        for (const char *label : {"1", "2", "5", "0", "+", "3"})
            page->key(QString::fromUtf8(label))->tap();
    }
    return preview;
}

void registerCalculatorPreviews(RenderTargetRegistry &registry)
{
    registry.add(calculatorPreviewTargets(), buildCalculatorPreview);
}

}  // namespace vorna::render
