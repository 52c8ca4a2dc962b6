// The list grid of the progression windows: active children fill rows of cells from the
// top, each row centred; inactive children (a hidden template, surplus clones) take no cell.
#include "support/GameFixture.h"

#include "engine/ui/RectTransform.h"
#include "game/screens/ItemGrid.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace testsupport;

namespace {

class ItemGridTest : public GameFixture {};

TEST_F(ItemGridTest, ActiveChildrenFillCentredRowsFromTheTop) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* list = MakeRect(canvas, "List", {0.5f, 0.5f}, {400, 400});
    auto* grid = list->AddComponent<game::ItemGrid>();
    grid->columns = 3;
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->paddingTop = 5;
    GameObject* hidden = MakeRect(list, "Template", {0, 0}, {1, 1});
    hidden->SetActive(false);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(MakeRect(list, "Cell", {0, 0}, {1, 1})->GetComponent<RectTransform>());

    grid->Arrange();
    const std::vector<Vector2> expected = {{-110, -45}, {0, -45}, {110, -45}, {-55, -145}, {55, -145}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->anchoredPosition, expected[i]) << i;
        EXPECT_EQ(cells[i]->sizeDelta, Vector2(100, 80)) << i;
        EXPECT_EQ(cells[i]->anchorMin, Vector2(0.5f, 1)) << i;
    }
    EXPECT_EQ(hidden->GetComponent<RectTransform>()->sizeDelta, Vector2(1, 1))
        << "the template keeps its place";

    // A hidden cell gives its place to the next one.
    cells[1]->gameObject()->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(cells[2]->anchoredPosition, Vector2(0, -45));
    EXPECT_EQ(cells[4]->anchoredPosition, Vector2(0, -145));
}

} // namespace
