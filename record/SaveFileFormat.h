/*
 * Holds constants only: the one-byte codes that mark records, member types, primitives and array
 * kinds in the stream, and class and member names as stored text. The parser casts the bytes it
 * reads to these enums and the reader looks members up by these names, so a changed code or letter
 * would make existing files unreadable or misread.
 */
#pragma once
#include <cstdint>
#include <string_view>

// Codes and names of the binary serialization stream the save file holds (MS-NRBF), shared
// by SaveFileWriter and SaveFileReader. Values are the format's own numbers.
namespace SaveFileFormat {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// PrimitiveArray must stay the highest value: the parser rejects a type byte above it as unknown.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// The three offset kinds carry one lower bound per dimension after the lengths. RectangularOffset
// is the upper limit the parser tests a kind byte against.
enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

inline constexpr std::string_view kLibraryName = "Assembly-CSharp";
inline constexpr std::string_view kRecordClass = "UserLocalData";
inline constexpr std::string_view kSkillListClass =
    "System.Collections.Generic.List`1[[SkillLevelData, Assembly-CSharp, Version=0.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";
inline constexpr std::string_view kBoolListClass =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=2.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kSkillArrayClass = "SkillLevelData[]";
inline constexpr std::string_view kSkillClass = "SkillLevelData";
inline constexpr std::string_view kSkillTypeClass = "UserLocalData+SkillType";
// An enumeration value is stored as an object of its own, with its number in this member.
inline constexpr std::string_view kEnumValueMember = "value__";
inline constexpr std::string_view kListItems = "_items";
inline constexpr std::string_view kListSize = "_size";
inline constexpr std::string_view kListVersion = "_version";

}  // namespace SaveFileFormat
