// A component of the game screen: the engine makes it, then calls Awake on every component,
// then Start on every component, then Update once per frame.
#pragma once

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
};
