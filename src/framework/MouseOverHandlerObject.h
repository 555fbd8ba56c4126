// One object sensed by the mouse-over sensor, on the sensor's own object: its shape (a
// rectangle, with the circle around it, or a circle) and whom to tell.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "framework/Delegate.h"
#include "framework/MouseOverHandlerDelegate.h"

namespace framework {

enum class MouseOverSensorType : int { Rectangle = 0, Circle = 1 };

class MouseOverHandlerObject : public engine::Component {
  public:
    using CallBack = Delegate<>;
    // Receives the sensed object.
    using CallBackWithSender = Delegate<engine::SceneObject&>;

    MouseOverSensorType _sensorType = MouseOverSensorType::Circle;
    engine::Weak<engine::SceneObject> _gameObject;
    engine::Vec2 _sensorArea;
    float _senseRadius = 0;
    engine::Weak<MouseOverHandlerDelegate> _delegate;
    bool _isMouseOver = false;
    CallBack _callBack;
    CallBackWithSender _callBackWithSender;
};

}  // namespace framework
