/*
 * Gives static access to integers in the engine's store under whatever key the caller passes; a
 * key without a value reads as 0, just like a stored 0.
 */
#include "profile/GameConstant.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"

namespace zuvy {

void GameConstant::SetConstant(std::string a, int num) { Engine::current().store().setInt(a, num); }

int GameConstant::GetConstant(std::string a) { return Engine::current().store().getInt(a, 0); }

ZUVY_REGISTER(GameConstant) {
    cls.staticOp("SetConstant", &GameConstant::SetConstant).staticOp("GetConstant", &GameConstant::GetConstant);
}

}  // namespace zuvy
