#include "game/shops/showroom/ShowroomMotorIcons.h"

#include "engine/resources/Resources.h"

namespace kv {
namespace {

// The row of a model in the catalogue; the catalogue's size for a number that is no model.
std::size_t RowOf(ShowroomMotor motor) {
    const MotorModel* row = MotorModels::Find(motor);
    return row != nullptr ? static_cast<std::size_t>(row - MotorModels::kAll.data())
                          : MotorModels::kAll.size();
}

}  // namespace

void ShowroomMotorIcons::Configure(ShowroomMotor motor, engine::SpritePtr icon) {
    const std::size_t row = RowOf(motor);
    if (row < icons_.size())
        icons_[row] = std::move(icon);
}

void ShowroomMotorIcons::ConfigureDefault() {
    for (const MotorModel& model : MotorModels::kAll)
        Configure(model.model, engine::Resources::Load<engine::Sprite>(model.parkedPicture));
}

engine::SpritePtr ShowroomMotorIcons::GetIcon(ShowroomMotor motor) const {
    const std::size_t row = RowOf(motor);
    return row < icons_.size() ? icons_[row] : nullptr;
}

}  // namespace kv
