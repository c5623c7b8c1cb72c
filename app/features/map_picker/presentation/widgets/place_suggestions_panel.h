#pragma once

#include "core/location/location_search.h"
#include "core/widget/kit/kit_widget.h"

#include <QList>

#include <functional>

class QVBoxLayout;

namespace vorna {

class IgnitingFlame;
class PlaceSuggestionRow;
class SearchField;
class TextController;
class VornaIconButton;

// The search view under the header: its own input line on the search text, one row per
// suggestion in the service's order, and the flame while a picked place is looked up.
// Escape or the close button closes it.
class PlaceSuggestionsPanel final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        TextController *search = nullptr;
        std::function<void(const PlaceSuggestion &)> onPick{};
        std::function<void()> onClose{};
    };

    explicit PlaceSuggestionsPanel(Args args, QWidget *parent = nullptr);

    void setSuggestions(const QList<PlaceSuggestion> &suggestions);
    // While loading, the rows take no taps.
    void setLoading(bool loading);
    void setTexts(const QString &hint, const QString &close);
    void focusInput();

    SearchField *input() const { return m_input; }
    VornaIconButton *closeButton() const { return m_close; }
    const QList<PlaceSuggestionRow *> &rows() const { return m_rows; }
    IgnitingFlame *loader() const { return m_loader; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    SearchField *m_input;
    VornaIconButton *m_close;
    QVBoxLayout *m_rowBox;
    QList<PlaceSuggestionRow *> m_rows;
    IgnitingFlame *m_loader;
    bool m_loading = false;
};

}  // namespace vorna
