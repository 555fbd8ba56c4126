// A value carried in a straight line: value = start + direction × (distance × fraction), with
// the distance measured over all the value's components. Used for positions, angles, scales
// and colours alike.
#pragma once

namespace framework {

// The distance from `start` to `destination`, and the unit direction in `normalized`; a zero
// distance gives a zero direction.
template <class V>
float lineBetween(V start, V destination, V& normalized) {
    const V d = destination - start;
    const float distance = d.Length();
    normalized = distance > 0 ? d * (1.0f / distance) : V{};
    return distance;
}

// The point at `fraction`; exactly the destination at 1, so that a completing step lands on it.
template <class V>
V pointOnLine(V start, V destination, V normalized, float distance, float fraction) {
    if (fraction == 1.0f)
        return destination;
    return start + normalized * (distance * fraction);
}

}  // namespace framework
