/*
 * Keeps a scene's objects as a tree of transforms and drives their behaviours from awake to
 * destruction. Scene owns the objects and behaviours; the child lists, name index and pending
 * lists hold plain pointers to them, so a removal has to clear those as well. attach queues a
 * behaviour for awake and start, startPending empties both queues, and updateAll visits the
 * behaviours whose objects are active. Creating or destroying objects renews the serial, which
 * tells holders of found pointers to look again.
 */
#include "engine/scene.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scheduler.h"
#include "engine/sound.h"

namespace orb {

Object::Object(std::string name, Object* parent) : name_(std::move(name)), parent_(parent) {}

// The first number is 1, which leaves 0 to mean not yet opened.
uint64_t nextOpening() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

void Object::setActive(bool active) {
    // Tested before active_ changes: activating a panel that is already active must not lift it
    // over the others in its stack.
    if (active && !active_ && ui && ui->stack != 0) ui->opened = nextOpening();
    active_ = active;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

glm::mat4 eulerMatrix(const glm::vec3& e) {
    glm::mat4 m(1.0f);
    // Each rotation multiplies on the right, so a vertex is turned about z first and y last.
    m = glm::rotate(m, glm::radians(e.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(e.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(e.z), glm::vec3(0, 0, 1));
    return m;
}

void Object::rotateSelf(const glm::vec3& d) {
    // The first turn starts from the Euler angles; after it localMatrix no longer reads
    // localEuler.
    glm::quat q = localRotation ? *localRotation : glm::quat_cast(eulerMatrix(localEuler));
    if (d.x != 0.0f) q = q * glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    if (d.y != 0.0f) q = q * glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    if (d.z != 0.0f) q = q * glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    // Normalising each time keeps rounding from building up over many small turns.
    localRotation = glm::normalize(q);
}

glm::mat4 Object::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m = m * (localRotation ? glm::mat4_cast(*localRotation) : eulerMatrix(localEuler));
    return glm::scale(m, localScale);
}

glm::mat4 Object::worldMatrix() const {
    glm::mat4 m = localMatrix();
    for (const Object* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

glm::vec3 Object::worldPosition() const { return glm::vec3(worldMatrix()[3]); }

void Object::setWorldPosition(const glm::vec3& p) {
    if (!parent_) {
        localPosition = p;
        return;
    }
    glm::mat4 inv = glm::inverse(parent_->worldMatrix());
    // Needs an invertible parent matrix, so no zero scale up the chain. Under an unturned,
    // unscaled parent at (1, 0, 0), world (3, 0, 0) is stored as (2, 0, 0).
    localPosition = glm::vec3(inv * glm::vec4(p, 1.0f));
}

namespace {
uint64_t nextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
}  // namespace

Scene::Scene(Engine& engine, Scheduler& scheduler, const Clock& clock, std::string name)
    : engine_(engine), scheduler_(scheduler), clock_(clock), name_(std::move(name)), serial_(nextSerial()) {}

Scene::~Scene() { destroyAll(); }

Object& Scene::create(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(std::move(name), parent);
    Object& ref = *obj;
    if (parent) parent->children_.push_back(&ref);
    byName_.emplace(ref.name(), &ref);  // the first object of a name wins, as lookups expect
    objects_.push_back(std::move(obj));
    serial_ = nextSerial();
    return ref;
}

Object* Scene::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void Scene::attach(Object& object, std::unique_ptr<Behaviour> b) {
    b->object_ = &object;
    b->engine_ = &engine_;
    b->scheduler_ = &scheduler_;
    b->clock_ = &clock_;
    object.behaviours_.push_back(b.get());
    behaviourList_.push_back(b.get());
    awakePending_.push_back(b.get());
    startPending_.push_back(b.get());
    owned_.push_back(std::move(b));
}

void Scene::destroy(Object& object) {
    std::vector<Object*> doomed{&object};
    // Goes by index because push_back may move the vector's storage while it grows.
    for (size_t i = 0; i < doomed.size(); ++i)
        for (Object* c : doomed[i]->children_) doomed.push_back(c);
    for (Object* o : doomed) {
        o->destroyed_ = true;
        for (Behaviour* b : o->behaviours_) {
            // Runs before cancelAll, so calls that onDestroy itself schedules for this behaviour
            // are cancelled too. Freeing through owned_ comes last, once no list holds the
            // pointer.
            b->onDestroy();
            scheduler_.cancelAll(b);
            std::erase(behaviourList_, b);
            std::erase(awakePending_, b);
            std::erase(startPending_, b);
            std::erase_if(owned_, [b](const auto& p) { return p.get() == b; });
        }
        auto it = byName_.find(o->name());
        // The entry belongs to the first object of the name; destroying a later namesake leaves it
        // in place.
        if (it != byName_.end() && it->second == o) byName_.erase(it);
    }
    // Only the top object's parent survives, so only that link is cut, and it must happen before
    // the next line frees the object.
    if (object.parent_) std::erase(object.parent_->children_, &object);
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
    serial_ = nextSerial();
}

Object* Scene::activeCamera() const {
    for (const auto& o : objects_)
        if (o->camera && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Scene::awakeAll() {
    // Moved out first, since an awake may add behaviours and growing the vector under the loop
    // would invalidate its iterators.
    auto list = std::move(awakePending_);
    awakePending_.clear();
    for (Behaviour* b : list) b->awake();
}

void Scene::startPending() {
    awakeAll();
    auto list = std::move(startPending_);
    startPending_.clear();
    for (Behaviour* b : list) b->start();
}

void Scene::updateAll() {
    auto list = behaviourList_;  // an update may destroy objects
    // Each pointer is looked up in the live list before it is used, which skips behaviours
    // destroyed earlier in this pass; those added meanwhile wait for the next.
    for (Behaviour* b : list)
        if (std::find(behaviourList_.begin(), behaviourList_.end(), b) != behaviourList_.end() &&
            b->object().activeInHierarchy())
            b->update();
}

void Scene::destroyAll() {
    // Every onDestroy runs while all the objects still exist; the storage is released only
    // afterwards.
    for (Behaviour* b : behaviourList_) {
        b->onDestroy();
        scheduler_.cancelAll(b);
    }
    behaviourList_.clear();
    awakePending_.clear();
    startPending_.clear();
    owned_.clear();
    byName_.clear();
    objects_.clear();
    serial_ = nextSerial();
}

}  // namespace orb
