/*
 * Senses the pointer against registered objects, each described by a record component on the
 * handler's own object; those components are the only list there is. Registration goes through
 * add, which creates the record, and withCallBack, which completes it. Each frame OnUpdate clears
 * out emptied records and passes the others to sense, which compares the pointer with the record's
 * last state and reports the change.
 */
#include "framework/MouseOverHandler.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/CommonData.h"
#include "framework/SharedComponent.h"

namespace framework {

namespace {

// Collects the records into a separate list, so callers can add or destroy components while they
// loop over it.
std::vector<MouseOverHandlerObject*> recordsOf(const engine::SceneObject& object) {
    std::vector<MouseOverHandlerObject*> records;
    for (const auto& component : object.Components())
        if (auto* record = dynamic_cast<MouseOverHandlerObject*>(component.get()))
            records.push_back(record);
    return records;
}

}  // namespace

MouseOverHandler& MouseOverHandler::sharedHandler(engine::Scene& scene) {
    return sharedComponent<MouseOverHandler>(scene, "MouseOverHandler");
}

engine::Vec2 MouseOverHandler::getMousePosition(engine::Scene& scene) {
    return CommonData::pointerWorldPosition(scene).XY();
}

MouseOverHandlerObject* MouseOverHandler::add(engine::SceneObject& object, Receiver receiver,
                                              MouseOverSensorType type, engine::Vec2 size,
                                              float radius) {
    // One record per object: a second registration gets null, and the existing record keeps its
    // shape, receiver and callbacks.
    for (const MouseOverHandlerObject* record : recordsOf(Object()))
        if (record->_gameObject.Get() == &object) {
            GetRuntime().GetLog().Info("Object " + object.Name() + " is already sensed");
            return nullptr;
        }
    auto& record = Object().AddComponent<MouseOverHandlerObject>();
    record._sensorType = type;
    record._gameObject = object.Handle();
    record._sensorArea = size;
    record._senseRadius = radius;
    record._delegate = std::move(receiver);
    return &record;
}

MouseOverHandlerObject* MouseOverHandler::addRectangle(engine::SceneObject& object,
                                                       Receiver receiver, engine::Vec2 size) {
    // Half the diagonal gives the smallest circle that holds the rectangle: a size of 6 × 8 has a
    // diagonal of 10 and so a radius of 5, which just reaches the corners.
    return add(object, std::move(receiver), MouseOverSensorType::Rectangle, size,
               size.Length() / 2);
}

MouseOverHandlerObject* MouseOverHandler::addCircle(engine::SceneObject& object, Receiver receiver,
                                                    float radius) {
    return add(object, std::move(receiver), MouseOverSensorType::Circle, {}, radius);
}

// Takes the result of add directly: the null of a refused registration becomes false and its
// callback is dropped.
bool MouseOverHandler::withCallBack(MouseOverHandlerObject* record, CallBack callBack) {
    if (record)
        record->_callBack = std::move(callBack);
    return record != nullptr;
}

bool MouseOverHandler::withCallBack(MouseOverHandlerObject* record, CallBackWithSender callBack) {
    if (record)
        record->_callBackWithSender = std::move(callBack);
    return record != nullptr;
}

bool MouseOverHandler::addObjectToSensor(engine::SceneObject& object, Receiver receiver,
                                         engine::Vec2 size) {
    return addRectangle(object, std::move(receiver), size) != nullptr;
}

bool MouseOverHandler::addObjectToSensor(engine::SceneObject& object, Receiver receiver,
                                         engine::Vec2 size, CallBack callBack) {
    return withCallBack(addRectangle(object, std::move(receiver), size), std::move(callBack));
}

bool MouseOverHandler::addObjectToSensor(engine::SceneObject& object, Receiver receiver,
                                         engine::Vec2 size, CallBackWithSender callBack) {
    return withCallBack(addRectangle(object, std::move(receiver), size), std::move(callBack));
}

bool MouseOverHandler::addObjectToSensor(engine::SceneObject& object, Receiver receiver,
                                         float radius) {
    return addCircle(object, std::move(receiver), radius) != nullptr;
}

bool MouseOverHandler::addObjectToSensor(engine::SceneObject& object, Receiver receiver,
                                         float radius, CallBack callBack) {
    return withCallBack(addCircle(object, std::move(receiver), radius), std::move(callBack));
}

bool MouseOverHandler::addObjectToSensor(engine::SceneObject& object, Receiver receiver,
                                         float radius, CallBackWithSender callBack) {
    return withCallBack(addCircle(object, std::move(receiver), radius), std::move(callBack));
}

// Picks the shape from the object itself. The size is read once, at registration, so later changes
// to the collider or the scale are not followed.
bool MouseOverHandler::addObjectToSensor(engine::SceneObject& object, Receiver receiver) {
    // The circle collider wins when the object has a box collider as well.
    if (const auto* circle = object.GetComponent<engine::CircleCollider2D>())
        return addObjectToSensor(object, std::move(receiver), circle->Radius());
    const auto* box = object.GetComponent<engine::BoxCollider2D>();
    const engine::Vec2 size = box ? box->Size() : object.GetTransform().LocalScale().XY();
    return addObjectToSensor(object, std::move(receiver), size);
}

void MouseOverHandler::removeObjectFromSensor(engine::SceneObject& object) {
    for (MouseOverHandlerObject* record : recordsOf(Object()))
        if (record->_gameObject.Get() == &object) {
            // Emptying the reference is enough: sense skips the record and the next OnUpdate
            // destroys it. As add no longer matches it, the object can be registered again at
            // once. No end is reported if the pointer was over the object.
            record->_gameObject.Reset();
            return;
        }
}

bool MouseOverHandler::isMouseOverAnyObject() const {
    for (const MouseOverHandlerObject* record : recordsOf(Object()))
        if (record->_isMouseOver)
            return true;
    return false;
}

// Moves one record between "not over" and "over". Entering and leaving reach the callbacks at the
// bottom; staying tells just the receiver and returns before them.
void MouseOverHandler::sense(MouseOverHandlerObject& record, engine::Vec2 pointer) {
    engine::SceneObject* object = record._gameObject.Get();
    // A receiver told earlier in the same frame may have removed this object.
    if (!object)
        return;
    const engine::Vec3 at = object->GetTransform().Position();
    // The circle test serves both shapes. For a 6 × 8 rectangle at the origin, a pointer at (3.5,
    // 0) is near, within 5, but outside the half width of 3: it does not enter, yet a pointer
    // already over stays over. This gap keeps the state from flickering at the rectangle's edge.
    const bool near = (pointer - at.XY()).Length() <= record._senseRadius;
    MouseOverHandlerDelegate* receiver = record._delegate.Get();
    if (!record._isMouseOver) {
        const bool enters =
            near && (record._sensorType == MouseOverSensorType::Circle ||
                     CommonData::isRectContainsPoint(
                         CommonData::getBoundingBox(at, record._sensorArea), pointer));
        if (!enters)
            return;
        // The flag changes before the receiver is called, so isMouseOverAnyObject already counts
        // this object if the receiver asks.
        record._isMouseOver = true;
        if (receiver)
            receiver->onMouseOverBegan(*object);
    } else if (!near) {
        record._isMouseOver = false;
        if (receiver)
            receiver->onMouseOverEnded(*object);
    } else {
        if (receiver)
            receiver->onMouseOver(*object);
        return;
    }
    // Reached on entering and on leaving alike, and neither callback is told which of the two
    // happened.
    if (record._callBack)
        record._callBack();
    if (record._callBackWithSender)
        record._callBackWithSender(*object);
}

void MouseOverHandler::OnUpdate() {
    // The list is taken once, so an object registered by a receiver during this pass is first
    // sensed in the next frame.
    const auto records = recordsOf(Object());
    bool anyLeft = false;
    for (MouseOverHandlerObject* record : records) {
        if (record->_gameObject.Empty())
            GetRuntime().Destroy(*record);
        else
            anyLeft = true;
    }
    // A handler without objects removes itself, so callers should ask sharedHandler each time
    // instead of keeping a reference.
    if (!anyLeft) {
        GetRuntime().Destroy(Object());
        return;
    }
    // Read once, so that all records are tested against the same pointer position.
    const engine::Vec2 pointer = getMousePosition(GetScene());
    for (MouseOverHandlerObject* record : records) sense(*record, pointer);
}

}  // namespace framework
