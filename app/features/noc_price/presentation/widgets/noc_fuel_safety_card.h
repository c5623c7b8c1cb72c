#pragma once

#include <QString>

class QWidget;

namespace vorna {

// The fuel's safety and storage card: a shield, the title and four tips.
QWidget *makeNocFuelSafetyCard(const QString &fuel, QWidget *parent = nullptr);

}  // namespace vorna
