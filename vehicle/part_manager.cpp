/*
 * Enters the parts record's references in the name table; the class has no behaviour of its own.
 */
#include "vehicle/part_manager.hpp"

ENGINE_NAMES(PartManager) {
  ENGINE_FIELD(LeftLight);
  ENGINE_FIELD(RightLight);
  ENGINE_FIELD(CameraPos1);
  ENGINE_FIELD(CameraPos2);
  ENGINE_FIELD(CameraPos3);
  ENGINE_FIELD(CameraPos4);
  ENGINE_FIELD(MirrorCamTrans);
  ENGINE_FIELD(HeadLight1);
  ENGINE_FIELD(HeadLight2);
  ENGINE_FIELD(DriverModel);
}
