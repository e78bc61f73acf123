// Stand-ins for the tutorial's steps until the tutorial lands; the tutorial replaces this file.
#include "game/onboarding/start_tutorial.h"

namespace game {

// The co_return is what makes this a coroutine: without it the body would end with no eng::Routine
// to hand back. Nothing is awaited, and StepEducation and the flags stay as they were.
eng::Routine StartTutorial::step1() { co_return; }
void StartTutorial::ClosePanel1() {}
eng::Routine StartTutorial::NewStep2_1() { co_return; }
void StartTutorial::ClosePanel2_1() {}
void StartTutorial::step7() {}
eng::Routine StartTutorial::step10() { co_return; }
eng::Routine StartTutorial::step9() { co_return; }
void StartTutorial::ClosePanel4() {}
eng::Routine StartTutorial::NewStep4_1() { co_return; }
eng::Routine StartTutorial::step11() { co_return; }
eng::Routine StartTutorial::step12() { co_return; }
eng::Routine StartTutorial::step14() { co_return; }
void StartTutorial::ClosePanel6() {}
// The card is ignored and panel7TookPlay stays unset, so this body takes no hold of the match
// loop.
eng::Routine StartTutorial::OpenPanel7(eng::Ref<eng::GameObject>) { co_return; }
void StartTutorial::ClosePanel7() {}
void StartTutorial::ActivateRippleAnimation(int) {}

}  // namespace game
