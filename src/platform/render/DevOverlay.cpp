/*
 * Draws debug panels over the game with Dear ImGui: frame timings, the scene tree, an inspector,
 * stored preferences and the ad sandbox. Handle passes SDL events to ImGui, and Draw rebuilds the
 * panels each frame from live engine data, so an edit acts on the running game at once. The tree
 * and the inspector are tied together by selectedId_, set by a click in one and looked up afresh
 * by the other. The ImGui context and its two backends live from the constructor to the
 * destructor.
 */
#include "platform/render/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cxxabi.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Window.h"
#include "platform/sdk/Sandbox.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// The names stand in the order of the phase indices. The check is against Count, not the table's
// length, so a new phase needs its name here as well.
const char* FramePhases::Name(int phase) {
    static const char* names[] = {"events", "engine tick", "scene", "ui", "overlay", "present"};
    return phase >= 0 && phase < Count ? names[phase] : "?";
}

namespace {

std::string TypeName(const Component& c) {
    int status = 0;
    // For a polymorphic object typeid gives the actual component's type, not Component.
    const char* mangled = typeid(c).name();
    // __cxa_demangle returns memory from malloc, so free releases it; name has copied the text by
    // then. When it fails, the mangled name is shown instead.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    // 10 is the length of the prefix, so platform::Light becomes Light.
    if (name.rfind("platform::", 0) == 0) name = name.substr(10);
    return name;
}

// ImGui edits a local copy, and the setter runs only in a frame where the value changed, so just
// showing the field doesn't write to the transform. set is a plain function pointer: the lambdas
// passed in can't capture, which is why the transform is handed to them.
void Vec3Field(const char* label, Vector3 value, void (*set)(Transform&, const Vector3&), Transform& t) {
    float v[3] = {value.x, value.y, value.z};
    if (ImGui::DragFloat3(label, v, 0.05f)) set(t, {v[0], v[1], v[2]});
}

}  // namespace

DevOverlay::DevOverlay(Window& window, std::vector<std::string> prefKeys) : prefKeys_(std::move(prefKeys)) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();
    // The backends attach to the current ImGui context, so it has to be created before them.
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.sdlWindow()), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay() {
    // Reverse order of the constructor. The OpenGL backend deletes its GL objects here, so the
    // window's GL context must still exist.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::Handle(const SDL_Event& event) {
    // While hidden, ImGui gets no events and claims none.
    if (!visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEMOTION:
            // ImGui works this flag out in NewFrame, so the answer goes by the panels as last
            // drawn: a click over one is claimed, a click beside them is not.
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DevOverlay::Draw(const FramePhases& phases, int drawCalls, int instances) {
    // Recorded before the visibility check, so the plots already hold recent frames when the
    // overlay is opened. The phases share one write index.
    for (int p = 0; p < FramePhases::Count; ++p) history_[p][historyAt_] = phases.ms[p];
    // After this step the index points at the oldest sample. PlotLines starts there, which puts
    // the newest at the right end.
    historyAt_ = (historyAt_ + 1) % static_cast<int>(history_[0].size());
    if (!visible_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    // With no ini file these defaults apply in every run; within a run a panel stays where it was
    // dragged.
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({330, 260}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame")) {
        float total = 0;
        // The sum of the measured phases, so 20 ms reads as 50 fps; a sum of zero shows 0 instead
        // of dividing by it.
        for (float v : phases.ms) total += v;
        ImGui::Text("%.2f ms  (%.0f fps)   draw calls %d, instances %d", total,
                    total > 0 ? 1000.0f / total : 0.0f, drawCalls, instances);
        for (int p = 0; p < FramePhases::Count; ++p) {
            float peak = 0;
            for (float v : history_[p]) peak = std::max(peak, v);
            // Each plot is scaled to its own peak, so heights can't be compared between phases.
            // The minimum of 1 ms keeps tiny jitter from filling the plot.
            ImGui::PlotLines(FramePhases::Name(p), history_[p].data(), static_cast<int>(history_[p].size()),
                             historyAt_, nullptr, 0.0f, std::max(peak, 1.0f), {200, 24});
            ImGui::SameLine();
            ImGui::Text("%.2f", phases.ms[p]);
        }
    }
    // ImGui wants End after every Begin, even one that returned false for a collapsed window.
    ImGui::End();

    ImGui::SetNextWindowPos({10, 280}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({330, 400}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) SceneTree();
    ImGui::End();

    ImGui::SetNextWindowPos({350, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({340, 420}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) Inspector();
    ImGui::End();

    ImGui::SetNextWindowPos({700, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({300, 300}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Preferences")) Preferences();
    ImGui::End();

    ImGui::SetNextWindowPos({700, 320}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({300, 300}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Ad sandbox")) Sandbox();
    ImGui::End();

    // Closes the frame NewFrame opened; a return added between the two would leave it unfinished.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Starts only from objects without a parent; Node reaches the rest through their parents.
void DevOverlay::SceneTree() {
    for (const auto& obj : Engine::Current().Objects())
        if (!obj->transform().parent() && !obj->IsDestroying()) Node(*obj);
}

void DevOverlay::Node(GameObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (object.GetInstanceID() == selectedId_) flags |= ImGuiTreeNodeFlags_Selected;
    // The push here and the pop below test the same state, which nothing in between changes, so
    // the style stack stays balanced. Popping before the children lets each one choose its own
    // colour.
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    // The instance id serves as the ImGui id, so objects with equal names stay apart and a renamed
    // one keeps its open state. The "%s" prints a percent sign in a name as it is.
    const bool open =
        ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(object.GetInstanceID())), flags,
                          "%s", object.name.c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // Refers to the last item drawn, so it has to come before the children.
    if (ImGui::IsItemClicked()) selectedId_ = object.GetInstanceID();
    // TreePop belongs to a true result only. A leaf counts as open as well, so it needs the pop
    // too.
    if (open) {
        for (Transform* child : object.transform().children()) Node(child->gameObject());
        ImGui::TreePop();
    }
}

// Finds the selection by id instead of keeping a pointer, so an object destroyed since the click
// simply leads to the prompt.
void DevOverlay::Inspector() {
    GameObject* object = nullptr;
    for (const auto& obj : Engine::Current().Objects())
        if (obj->GetInstanceID() == selectedId_ && !obj->IsDestroying()) object = obj.get();
    if (!object) {
        ImGui::TextUnformatted("Pick an object in the scene tree.");
        return;
    }
    // The object's own flag: it can be ticked while the tree shows the object grey because a
    // parent is inactive.
    bool active = object->activeSelf();
    if (ImGui::Checkbox("active", &active)) object->SetActive(active);
    ImGui::SameLine();
    ImGui::Text("%s  tag %s  layer %d", object->name.c_str(), object->tag.c_str(),
                static_cast<int>(object->layer));
    Transform& t = object->transform();
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        Vec3Field(
            "position", t.localPosition(), [](Transform& tr, const Vector3& v) { tr.SetLocalPosition(v); },
            t);
        Vec3Field(
            "rotation", t.localEulerAngles(),
            [](Transform& tr, const Vector3& v) { tr.SetLocalEulerAngles(v); }, t);
        Vec3Field(
            "scale", t.localScale(), [](Transform& tr, const Vector3& v) { tr.SetLocalScale(v); }, t);
    }
    int index = 0;
    for (const auto& comp : object->components()) {
        if (comp.get() == &t) continue;
        // Two components of one type would share a header name, and labels such as "color" and
        // "enabled" recur; the index keeps their ImGui ids apart.
        ImGui::PushID(index++);
        const std::string name = TypeName(*comp);
        if (ImGui::CollapsingHeader(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // Separate from the chain below, so a Behaviour gets its checkbox as well as the
            // fields of its type.
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) {
                bool on = b->enabled();
                if (ImGui::Checkbox("enabled", &on)) b->SetEnabled(on);
            }
            // The first matching type wins, and a component with no branch shows no fields of its
            // own. Most fields are edited in place: &r->size.x stands for three floats in a row,
            // so x, y and z must stay adjacent and in that order.
            if (auto* r = dynamic_cast<MeshRenderer*>(comp.get())) {
                ImGui::Text("mesh %d", static_cast<int>(r->mesh));
                ImGui::DragFloat3("size", &r->size.x, 0.05f);
                ImGui::DragFloat3("center", &r->center.x, 0.05f);
                ImGui::ColorEdit4("color", &r->material.color.r);
                ImGui::ColorEdit3("emissive", &r->material.emissive.r);
                ImGui::DragFloat2("texture offset", &r->material.textureOffset.x, 0.01f);
                ImGui::Checkbox("casts shadows", &r->castShadows);
            } else if (auto* c = dynamic_cast<Camera*>(comp.get())) {
                ImGui::DragFloat("field of view", &c->fieldOfView, 0.5f, 1, 179);
                ImGui::DragFloat("far", &c->farClipPlane, 1, 1, 5000);
                ImGui::ColorEdit3("background", &c->backgroundColor.r);
                ImGui::Text("target \"%s\"", c->targetTexture.c_str());
            } else if (auto* l = dynamic_cast<Light*>(comp.get())) {
                ImGui::ColorEdit3("color", &l->color.r);
                ImGui::DragFloat("intensity", &l->intensity, 0.01f, 0, 4);
                ImGui::Checkbox("shadows", &l->shadows);
                ImGui::DragFloat("shadow strength", &l->shadowStrength, 0.01f, 0, 1);
            } else if (auto* rt = dynamic_cast<RectTransform*>(comp.get())) {
                ImGui::DragFloat2("anchored position", &rt->anchoredPosition.x);
                ImGui::DragFloat2("size delta", &rt->sizeDelta.x);
                ImGui::DragFloat2("anchor min", &rt->anchorMin.x, 0.01f);
                ImGui::DragFloat2("anchor max", &rt->anchorMax.x, 0.01f);
            } else if (auto* img = dynamic_cast<Image*>(comp.get())) {
                ImGui::Text("sprite \"%s\"", img->sprite.c_str());
                ImGui::ColorEdit4("color", &img->color.r);
                // Read and set through methods, so a copy is edited and handed back only on a
                // change; alpha below works the same way.
                float fill = img->fillAmount();
                if (ImGui::SliderFloat("fill", &fill, 0, 1)) img->SetFillAmount(fill);
            } else if (auto* text = dynamic_cast<Text*>(comp.get())) {
                ImGui::TextWrapped("\"%s\"", text->text().c_str());
                ImGui::DragInt("font size", &text->fontSize, 1, 1, 300);
                ImGui::ColorEdit4("color", &text->color.r);
            } else if (auto* group = dynamic_cast<CanvasGroup*>(comp.get())) {
                float a = group->alpha();
                if (ImGui::SliderFloat("alpha", &a, 0, 1)) group->SetAlpha(a);
                ImGui::Checkbox("interactable", &group->interactable);
                ImGui::Checkbox("blocks raycasts", &group->blocksRaycasts);
            } else if (auto* anim = dynamic_cast<Animator*>(comp.get())) {
                // Only layer 0 is shown.
                const auto state = anim->GetCurrentAnimatorStateInfo(0);
                ImGui::Text("state %s  t %.2f%s", state.name.c_str(), state.normalizedTime,
                            anim->IsInTransition(0) ? "  (fading)" : "");
                if (const auto* ctl = anim->runtimeAnimatorController())
                    for (const auto& p : ctl->parameters()) {
                        // Shown for reading only. Any type other than Float and Int is read as a
                        // bool.
                        if (p.type == AnimatorControllerParameterType::Float)
                            ImGui::Text("%s = %.2f", p.name.c_str(), anim->GetFloat(p.name));
                        else if (p.type == AnimatorControllerParameterType::Int)
                            ImGui::Text("%s = %d", p.name.c_str(), anim->GetInteger(p.name));
                        else
                            ImGui::Text("%s = %s", p.name.c_str(), anim->GetBool(p.name) ? "true" : "false");
                    }
            }
        }
        ImGui::PopID();
    }
}

// Lists only the keys given to the constructor, and skips those with no stored value, so the count
// can be higher than the number of rows.
void DevOverlay::Preferences() {
    ImGui::Text("%zu values stored", PlayerPrefs::Store().Count());
    if (ImGui::BeginTable("prefs", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
        for (const auto& key : prefKeys_) {
            const PrefValue* v = PlayerPrefs::Store().Find(key);
            if (!v) continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(key.c_str());
            ImGui::TableNextColumn();
            // The stored type picks the format. std::get throws for anything but a string, so
            // another type in PrefValue would need its own branch before it.
            if (const auto* i = std::get_if<std::int32_t>(v))
                ImGui::Text("%d", *i);
            else if (const auto* f = std::get_if<float>(v))
                ImGui::Text("%g", static_cast<double>(*f));
            else
                ImGui::TextUnformatted(std::get<std::string>(*v).c_str());
        }
        ImGui::EndTable();
    }
}

void DevOverlay::Sandbox() {
    // The sdk:: is needed: inside this class plain Sandbox names the method.
    auto& sandbox = sdk::Sandbox::Current();
    auto& s = sandbox.Settings();
    bool online = s.networkAvailable;
    // Goes through the sandbox's setter, while the defaults below are written straight into its
    // settings.
    if (ImGui::Checkbox("network reachable", &online)) sandbox.SetNetworkAvailable(online);
    ImGui::Separator();
    ImGui::TextUnformatted("Every ad unit without its own entry:");
    ImGui::Checkbox("fill", &s.defaults.fill);
    // SliderFloat needs a float to edit; writing back only on a change keeps the cast from
    // touching the setting in other frames.
    float latency = static_cast<float>(s.defaults.latencySeconds);
    if (ImGui::SliderFloat("latency s", &latency, 0, 10)) s.defaults.latencySeconds = latency;
    ImGui::Checkbox("reward earned", &s.defaults.rewardEarned);
    float seconds = static_cast<float>(s.fullScreenSeconds);
    if (ImGui::SliderFloat("ad seconds", &seconds, 0.5f, 30)) s.fullScreenSeconds = seconds;
    for (auto& [id, unit] : s.adUnits) {
        // Keeps a unit's controls apart from the same labels in the other units and the defaults.
        ImGui::PushID(id.c_str());
        if (ImGui::TreeNode(id.c_str())) {
            // The checkbox has already changed unit.fill by the time the setter gets the new
            // value; the latency slider edits a copy, so there only the setter passes it on.
            if (ImGui::Checkbox("fill", &unit.fill)) sandbox.SetFill(id, unit.fill);
            float l = static_cast<float>(unit.latencySeconds);
            if (ImGui::SliderFloat("latency s", &l, 0, 10)) sandbox.SetLatency(id, l);
            if (ImGui::Checkbox("reward earned", &unit.rewardEarned))
                sandbox.SetRewardEarned(id, unit.rewardEarned);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    // Present only while an ad is shown. Both buttons are offered whatever time is left and differ
    // just in the flag: true for watched, false for skipped.
    if (auto shown = sandbox.ShownAd()) {
        ImGui::Separator();
        ImGui::Text("showing %s %s, %.1f s left", sdk::AdNetworkName(shown->network),
                    sdk::AdKindName(shown->kind), shown->remaining);
        if (ImGui::Button("close (watched)")) sandbox.CloseShownAd(true);
        ImGui::SameLine();
        if (ImGui::Button("close (skipped)")) sandbox.CloseShownAd(false);
    }
}

}  // namespace platform
