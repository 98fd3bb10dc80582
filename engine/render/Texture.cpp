/*
 * Ties each texture's lifetime to an id in a store: CreateTexture makes the id in the current
 * store, and the Texture keeps that store's pointer for its updates and for the final Destroy.
 * Swapping the store therefore affects later creations only.
 */
#include "engine/render/Texture.h"

#include "engine/render/MemoryTextureStore.h"

namespace engine {

Texture::Texture(TextureStore* store, TextureId id, TextureDesc desc)
    : store_(store), id_(id), desc_(std::move(desc)) {}

Texture::~Texture() {
    if (store_ != nullptr)
        store_->Destroy(id_);
}

void Texture::Update(const Color32* pixels) {
    if (store_ != nullptr && pixels != nullptr)
        store_->Update(id_, pixels);
}

void Texture::AskAhead() const {
    if (store_ != nullptr)
        store_->AskAhead(id_);
}

namespace {
TextureStore* g_store = nullptr;

TextureStore& DefaultStore() {
    // Built on first use, so a program that installs its own store beforehand need not create this
    // one.
    static MemoryTextureStore store;
    return store;
}
}  // namespace

TextureStore& Textures() {
    return g_store != nullptr ? *g_store : DefaultStore();
}

void SetTextureStore(TextureStore* store) {
    g_store = store;
}

TexturePtr CreateTexture(const TextureDesc& desc, const Color32* pixels) {
    if (desc.width <= 0 || desc.height <= 0 || pixels == nullptr)
        return nullptr;
    TextureStore& store = Textures();
    const TextureId id = store.Create(desc, pixels);
    return std::make_shared<Texture>(&store, id, desc);
}

TexturePtr CreateTexture(const TextureDesc& desc, const PixelImage& image) {
    // The store receives a bare pointer and takes the pixel count from desc, so the sizes must
    // agree first.
    if (image.Width() != desc.width || image.Height() != desc.height)
        return nullptr;
    return CreateTexture(desc, image.Data());
}

}  // namespace engine
