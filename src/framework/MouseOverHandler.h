// The shared mouse-over sensor of a scene, on an object named "MouseOverHandler": every frame
// it tells the registered objects' receivers when the pointer comes over an object, stays and
// leaves. A circle is entered and left at its radius; a rectangle is entered strictly inside
// it and left only outside the circle around it. Once no sensed object is left the sensor
// removes its object; the next request makes a new one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "framework/MouseOverHandlerObject.h"

namespace framework {

class MouseOverHandler : public engine::Component {
  public:
    using CallBack = MouseOverHandlerObject::CallBack;
    using CallBackWithSender = MouseOverHandlerObject::CallBackWithSender;
    using Receiver = engine::Weak<MouseOverHandlerDelegate>;

    static MouseOverHandler& sharedHandler(engine::Scene& scene);

    // Each form refuses an object already sensed, with a note in the log; false then.
    // A rectangle of `size` centred on the object.
    bool addObjectToSensor(engine::SceneObject& object, Receiver receiver, engine::Vec2 size);
    bool addObjectToSensor(engine::SceneObject& object, Receiver receiver, engine::Vec2 size,
                           CallBack callBack);
    bool addObjectToSensor(engine::SceneObject& object, Receiver receiver, engine::Vec2 size,
                           CallBackWithSender callBack);
    // A circle of `radius` around the object.
    bool addObjectToSensor(engine::SceneObject& object, Receiver receiver, float radius);
    bool addObjectToSensor(engine::SceneObject& object, Receiver receiver, float radius,
                           CallBack callBack);
    bool addObjectToSensor(engine::SceneObject& object, Receiver receiver, float radius,
                           CallBackWithSender callBack);
    // The circle of its circle collider, else the rectangle of its box collider, else of its
    // local scale.
    bool addObjectToSensor(engine::SceneObject& object, Receiver receiver);
    // Takes effect at the next frame.
    void removeObjectFromSensor(engine::SceneObject& object);
    bool isMouseOverAnyObject() const;
    // The pointer's world x and y.
    static engine::Vec2 getMousePosition(engine::Scene& scene);

  protected:
    void OnUpdate() override;

  private:
    MouseOverHandlerObject* add(engine::SceneObject& object, Receiver receiver,
                                MouseOverSensorType type, engine::Vec2 size, float radius);
    // The radius of a rectangle's record is half its diagonal.
    MouseOverHandlerObject* addRectangle(engine::SceneObject& object, Receiver receiver,
                                         engine::Vec2 size);
    MouseOverHandlerObject* addCircle(engine::SceneObject& object, Receiver receiver, float radius);
    // False when there is no record.
    static bool withCallBack(MouseOverHandlerObject* record, CallBack callBack);
    static bool withCallBack(MouseOverHandlerObject* record, CallBackWithSender callBack);
    void sense(MouseOverHandlerObject& record, engine::Vec2 pointer);
};

}  // namespace framework
