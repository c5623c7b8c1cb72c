#pragma once

#include "dot_loader.h"

namespace vorna {

// Six dots on a hexagon, the loader of small busy spots (size 20 in white).
class LoadingHexa final : public DotLoader
{
public:
    LoadingHexa(qreal size, ColorRole color, QWidget *parent = nullptr)
        : DotLoader(DotLoaderShape::hexagon, size, color, parent)
    {}
};

}  // namespace vorna
