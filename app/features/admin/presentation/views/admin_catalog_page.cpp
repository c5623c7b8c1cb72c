/*
 * Lays out the frame the catalog pages share: app bar, explanation, form with its create button,
 * and a list area that can be loading, failed, empty or filled. A concrete page adds its fields
 * through addField and its rows to the rows layout, then reports its state with showList and
 * setCreating. The button, a retry, a refresh and a returning connection reach the page as calls
 * to create, load and reloadFresh.
 */
#include "admin_catalog_page.h"

#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"

#include <QVBoxLayout>

namespace vorna {

AdminCatalogPage::AdminCatalogPage(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    auto *appBar = new VornaAppBar(m_args.title, this);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(
        new KitText({.key = m_args.explanation,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    column->addWidget(new SectionLabel(m_args.formHeader));
    // A layout of its own, still empty here, so that fields added later land between the form's
    // header and the create button.
    m_form = new QVBoxLayout;
    m_form->setSpacing(Spacing::s12);
    column->addLayout(m_form);
    // create is reached only by a press, when the concrete page is fully built. Called directly
    // from this constructor, it would not reach that page's override.
    m_create = new CusButton({.labelKey = m_args.createLabel, .onPressed = [this] { create(); }});
    column->addWidget(m_create);
    column->addWidget(new SectionLabel(m_args.listHeader));
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(Spacing::s10);
    // The rows have a layout apart from the empty card, so clearRows can take everything out of it
    // without removing that card.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(Spacing::s10);
    listColumn->addLayout(m_rows);
    m_empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    // The empty state card takes its text when it is made: it is made again in each language.
    followLanguage(m_empty, [this, emptyColumn] {
        // A layout item does not own its widget, so both are deleted. On the first run there is
        // nothing to take and the loop is skipped.
        while (QLayoutItem *item = emptyColumn->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        emptyColumn->addWidget(new EmptyData(
            {.icon = m_args.emptyIcon,
             .title = m_args.emptyMessage.read(m_empty).value_or(QString())}));
    });
    m_empty->hide();
    listColumn->addWidget(m_empty);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { load(false); },
                                 .child = list,
                                 .onRefresh = [this] { return reloadFresh(); }});
    column->addWidget(m_state, 1);
    // Only the change to online loads again; going offline leaves the list as it stands.
    m_connectivity = new ConnectivityWrapper(VornaScaffold::scrollingBody(content), [this](bool online) {
        if (online)
            load(false);
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

// Fields appear in the order of the calls, each below the one before.
CusTextForm *AdminCatalogPage::addField(TextKey label, KeyboardType keyboard,
                                        std::function<std::optional<QString>(const QString &)> check)
{
    auto *field = new CusTextForm({.keyboardType = keyboard,
                                   .validator = std::move(check),
                                   .textColor = ColorRole::textPrimary});
    // The lambda keeps its own copy of label, as it may run again on a language change, long after
    // this call has returned.
    followLanguage(field, [field, label] { field->setLabel(label.read(field).value_or(QString())); });
    m_form->addWidget(field);
    return field;
}

// The empty card waits until loading is over, but the error is not looked at here. A caller with
// an error has to pass empty as false, as the brands page does by asking for a loaded state first.
void AdminCatalogPage::showList(bool loading, std::optional<QString> error, bool empty)
{
    m_state->setLoading(loading);
    m_state->setError(std::move(error));
    m_empty->setVisible(!loading && empty);
}

void AdminCatalogPage::setCreating(bool creating)
{
    // Starts from the button's present arguments, so that only busy changes and the label and the
    // press handler stay.
    CusButton::Args args = m_create->args();
    args.busy = creating;
    m_create->setArgs(std::move(args));
}

void AdminCatalogPage::clearRows()
{
    // Takes index 0 each time, because the remaining items move up after every removal.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // deleteLater waits for the event loop, and a row taken out of the layout would stay
            // visible until then, so it is hidden at once. The delay also lets a row's own handler
            // finish if it was what led here.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
}

}  // namespace vorna
