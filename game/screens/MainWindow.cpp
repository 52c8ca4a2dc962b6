#include "game/screens/MainWindow.h"

#include "game/core/Send.h"

namespace game {

void MainWindow::OnPreOpen() {
    Send::SendMsg(SendType::OnGameStart);
}

} // namespace game
