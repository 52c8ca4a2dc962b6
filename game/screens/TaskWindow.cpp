/*
 * Lists the tasks held by TaskMgr, one reused template clone per task. Opening and both task
 * messages take the same path: RefreshList reads the manager's list again and rebinds every row,
 * whichever task changed. No task state is computed here, so the rows are only as current as the
 * manager's data.
 */
#include "game/screens/TaskWindow.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/progress/TaskMgr.h"

namespace game {

TaskWindow::~TaskWindow() = default;

void TaskWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
    if (auto* rect = Util::GetChildControl<engine::RectTransform>(gameObject(), "BG/tasks/task")) {
        taskPrefab = rect->gameObject();
        // Hides the pattern row itself; clones become visible through SetData.
        taskPrefab->SetActive(false);
    }
    transListParent = Util::GetChildControl<engine::Transform>(gameObject(), "BG/tasks");
}

void TaskWindow::OnPreOpen() {
    RefreshList();
}

// The task manager listened first, so its tasks have re-read their counters by now.
MsgSubscriptions TaskWindow::Subscriptions() {
    // Both messages share one listener, so a step that sends both simply rebinds the rows twice
    // with the same result.
    return {
        Subscribe<SendType::TaskValueChange, &TaskWindow::OnTaskChange>(this),
        Subscribe<SendType::TaskComplete, &TaskWindow::OnTaskChange>(this),
    };
}

void TaskWindow::InitMsg() {
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener(this, &TaskWindow::OnCloseClick);
    Send::RegisterAll(Subscriptions());
}

void TaskWindow::ClearMsg() {
    if (engine::Button* close = btnClose.Get()) close->onClick.RemoveListener(this, &TaskWindow::OnCloseClick);
    Send::UnregisterAll(Subscriptions());
}

void TaskWindow::OnTaskChange() {
    RefreshList();
}

void TaskWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<TaskWindow>();
}

void TaskWindow::RefreshList() {
    const std::vector<std::shared_ptr<TaskInfo>> tasks = TaskMgr::Instance().taskInfoList;
    engine::GameObject* prefab = taskPrefab.Get();
    const size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= taskProxyList.size()) {
            // Rows are created only when the list outgrows them. Without the template or its
            // parent no further row can be made, but those already bound above stay up to date.
            if (!prefab || !transListParent) return;
            engine::GameObject* clone = engine::Object::Instantiate(prefab, transListParent.Get());
            taskProxyList.push_back(std::make_unique<TaskItemView>(clone));
        }
        taskProxyList[i]->SetData(tasks[i]);
    }
    for (size_t i = n; i < taskProxyList.size(); ++i)
        taskProxyList[i]->ClearData();
}

} // namespace game
