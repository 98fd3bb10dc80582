// A place about to change its look asks for the look to come ahead of the change, so that a
// window that let that picture go has it up again by the time it shows.
#include "game/player/places/LocationBusinessHours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/MemoryTextureStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

using places_test::PlaceStreet;

class AskingStore : public engine::MemoryTextureStore {
public:
    void AskAhead(engine::TextureId id) override { asked.push_back(id); }
    bool Asked(const engine::TexturePtr& texture) const {
        return std::find(asked.begin(), asked.end(), texture->Id()) != asked.end();
    }
    std::vector<engine::TextureId> asked;
};

engine::SpritePtr Look(const char* name) {
    const engine::PixelImage pixel(1, 1, {200, 100, 50, 255});
    return engine::Sprite::Create(engine::CreateTexture({name, 1, 1}, pixel), {0, 0, 1, 1});
}

TEST_F(PlaceStreet, TheLookToComeIsAskedForInTheMinutesBeforeTheChange) {
    struct Case {
        int hour, minute;
        bool closedAsked, openAsked;
    };
    const Case cases[] = {
        {21, 10, false, false},  // twenty minutes before closing
        {21, 20, true, false},  {21, 29, true, false}, {21, 45, false, false},
        {6, 50, false, true},  // the front and its keeper, ten minutes before opening
        {12, 0, false, false},
    };
    static AskingStore store;  // outlives every picture of every case
    engine::SetTextureStore(&store);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        store.asked.clear();
        RentalGameState life;
        life.gameSeconds = MinuteSeconds(c.hour, c.minute);
        if (life.gameSeconds < 0)
            life.gameSeconds += RentalGameState::DaySeconds;
        Load({{"Warteg", "Bu Sari", 0.0f}}, life);
        engine::GameObject& front = *world.Find("Warteg");
        auto& open = front.AddComponent<engine::SpriteRenderer>();
        open.SetSprite(Look("open"));
        engine::GameObject& shut = engine::GameObject::Create("Closed Front");
        shut.transform().SetParent(&front.transform(), false);
        auto& closed = shut.AddComponent<engine::SpriteRenderer>();
        closed.SetSprite(Look("closed"));
        engine::GameObject& keeper = *world.Find("Warteg/Keeper");
        auto& figure = keeper.AddComponent<engine::SpriteRenderer>();
        figure.SetSprite(Look("keeper"));
        front.AddComponent<LocationBusinessHours>().Configure(Point("Warteg"), false, &open,
                                                              &closed, {&keeper});
        world.Step();
        EXPECT_EQ(store.Asked(closed.sprite()->GetTexture()), c.closedAsked);
        EXPECT_EQ(store.Asked(open.sprite()->GetTexture()), c.openAsked);
        EXPECT_EQ(store.Asked(figure.sprite()->GetTexture()), c.openAsked);
    }
    engine::SetTextureStore(nullptr);
}

}  // namespace
}  // namespace kv
