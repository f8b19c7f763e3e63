#pragma once
// The operation classes of the page a page view edits, one per theme. The
// view builds them on its session in its constructor and owns them; callers
// reach them through the view's Operations().

#include "editor/CQVXPageDrops.h"
#include "editor/CQVXPageEffects.h"
#include "editor/CQVXPageLayouts.h"
#include "editor/CQVXPageMaterials.h"
#include "editor/CQVXPagePlacing.h"

#include <memory>

struct SQVXPageOperations {
    std::unique_ptr<CQVXPageEffects> effects;
    std::unique_ptr<CQVXPagePlacing> placing;
    std::unique_ptr<CQVXPageLayouts> layouts;
    std::unique_ptr<CQVXPageMaterials> materials;
    std::unique_ptr<CQVXPageDrops> drops;
};
