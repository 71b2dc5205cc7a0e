#include "vehicle/part_manager.hpp"

void PartManager::inspect(engine::NameTable& in) {
  in.field("LeftLight", LeftLight);
  in.field("RightLight", RightLight);
  in.field("CameraPos1", CameraPos1);
  in.field("CameraPos2", CameraPos2);
  in.field("CameraPos3", CameraPos3);
  in.field("CameraPos4", CameraPos4);
  in.field("MirrorCamTrans", MirrorCamTrans);
  in.field("HeadLight1", HeadLight1);
  in.field("HeadLight2", HeadLight2);
  in.field("DriverModel", DriverModel);
}
