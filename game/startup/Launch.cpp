#include "game/startup/Launch.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/analytics/AttributionMgr.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/EnemyMgr.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/TrapMgr.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/core/InstantiateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/SaveNotice.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/Util.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/LevelStars.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/progress/SignMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/tables/GameText.h"
#include "game/tables/RefDataMgr.h"

namespace game {

void Launch::Awake() {
    engine::Log::Info(" Launch Awake Begin......");
    engine::Log::Info(" KelpFrameWork Version:0.1.0");
    Util::AddMissingComponent<CoDelegator>(gameObject());
    Util::AddMissingComponent<SoundMgr>(gameObject());
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    SaveNotice::Instance().Watch();
}

void Launch::Start() {
    CoDelegator::StartRoutine(InitClient());
}

void Launch::Update() {
    PauseMgr::Instance().WatchFocus();
    // The battle managers accept ticks before their level exists. Order:
    PlayerMgr::Instance().Tick(); // also in stopped time: its input path starts a waiting level
    // In a frame of stopped game time nothing of the battle moves (a trap's baffle turns by
    // the frame, not by the second).
    if (engine::Time::deltaTime() <= 0) return;
    EnemyMgr::Instance().Tick();
    TrapMgr::Instance().Tick();
}

engine::Routine Launch::InitClient() {
    InitLanguage(); // the loading window already speaks the player's language
    RefDataMgr::Instance().InitBasic();
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    engine::RoutineHandle tables = CoDelegator::StartRoutine(RefDataMgr::Instance().Init());
    if (tables) co_await tables;
    InitProgress();
    InitLogic();
    co_return;
}

// The counters first: the shop's rules and the sign-in's reward read them. The shop
// listens before the task list is built, so tasks already due when the list is built
// unlock their items; the tasks listen before any sign-in can count a day.
void Launch::InitLanguage() {
    GameText::Instance().SetLanguage(SettingsMgr::Instance().Language());
}

void Launch::InitProgress() {
    CurrencyMgr::Instance().Init();
    GradeMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
    // The stored music and effects switches hold from the start (the sound player's
    // channels exist from its first frame, before the tables have loaded).
    SoundMgr::Instance().SetMusicVol(1, !SettingsMgr::Instance().OpenMusic());
    SoundMgr::Instance().SetSoundVo(1, !SettingsMgr::Instance().OpenSound());
}

void Launch::InitLogic() {
    SocialEventMgr::Instance().Init();    // 1.
    AttributionMgr::Instance().Init();    // 2.
    LevelMgr::Instance().Init();          // 3.
    LevelStars::Instance().Init(LevelMgr::Instance().LogLevel()); // the bests of every level reached
    InstantiateMgr::Instance().InitMsg(); // 4. first OnGameStart listener
    GroundMgr::Instance().Init();         // 5.
    PlayerMgr::Instance().InitMsg();      // 6.
    EnemyMgr::Instance().Init();          // 7.
    BulltMgr::Instance().Init();          // 8.
    TrapMgr::Instance().Init();           // 9.
    BattleFx::Instance().Attach();        // effects, when there is a window to draw them in
    // The music loop runs from here on; its channel exists since the sound player's first frame.
    SoundMgr::Instance().PlayMusic("bgm");
}

} // namespace game
