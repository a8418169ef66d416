-- 澄墨拆字 for Rime: after each candidate that holds a character the
-- dictionary splits, the same text split (拆), as zelk-split writes it.
-- The switch zelk_split turns it on (拆) and off (不拆); zelk_split_first
-- puts the split before the candidate it comes from; zelk_split_vary writes
-- each character one of its ways, as zelk-split --vary does, with a new
-- seed after each commit. The characters found by the pinyin of their parts
-- (the segment tagged zelk_parts) show their parts as the comment.
-- The splits are in zelk_split_data.lua, written by zelk-dict rime: a
-- character's split, or a list of its split and its other ways.

-- The splits are a large table that never changes: Lua's generational
-- collector leaves it alone once it is old, where the incremental one
-- would walk it again and again as candidates come and go, and stall keys
-- by milliseconds.
collectgarbage("generational")
local loaded, splits = pcall(require, "zelk_split_data")
if not loaded or type(splits) ~= "table" then
  log.error("zelk_split: the splits (lua/zelk_split_data.lua) cannot be read: " .. tostring(splits)
    .. "; candidates are given without splits. Write the package again with zelk-dict rime.")
  splits = nil
end

-- SplitMix64's finaliser, in Lua's 64-bit integers (which wrap, and whose
-- >> is a logical shift), as the engine has it.
local function splitmix64(x)
  x = x + 0x9E3779B97F4A7C15
  x = (x ~ (x >> 30)) * 0xBF58476D1CE4E5B9
  x = (x ~ (x >> 27)) * 0x94D049BB133111EB
  return x ~ (x >> 31)
end

-- Which of choices the character at index takes, as the engine chooses:
-- the finaliser of the seed (high half) and the index (low half), taken as
-- unsigned, modulo choices.
local function choice(seed, index, choices)
  if choices <= 1 then return 0 end
  local x = splitmix64((seed << 32) ~ index)
  return ((x >> 1) % choices * 2 + (x & 1)) % choices
end

-- The way the character at index is written: its split, or with a seed one
-- of its ways (an alternative equal to the split is no other choice).
local function way(ways, seed, index)
  local piece = ways[1]
  if seed == nil then return piece end
  local choices = 1
  for i = 2, #ways do
    if ways[i] ~= piece then choices = choices + 1 end
  end
  local chosen = choice(seed, index, choices)
  if chosen == 0 then return piece end
  for i = 2, #ways do
    if ways[i] ~= piece then
      chosen = chosen - 1
      if chosen == 0 then return ways[i] end
    end
  end
  return piece
end

-- The text with each character replaced by its split (varied by seed when
-- given), or nil when no character of it has one that differs from it.
local function split(text, seed)
  local pieces, changed, index = {}, false, 0
  for _, code in utf8.codes(text) do
    local character = utf8.char(code)
    local found = splits[character]
    if found == nil then
      pieces[#pieces + 1] = character
    else
      local piece = type(found) == "table" and way(found, seed, index) or found
      changed = changed or piece ~= character
      pieces[#pieces + 1] = piece
    end
    index = index + 1
  end
  return changed and table.concat(pieces) or nil
end

-- A character's parts, for the comment of the reverse lookup.
local function parts(text)
  local found = splits and splits[text]
  return type(found) == "table" and found[1] or found
end

local function new_seed()
  return math.random(0, 0xFFFFFFFF)
end

local function init(env)
  env.seed = new_seed()
  env.renew = env.engine.context.commit_notifier:connect(function() env.seed = new_seed() end)
end

local function fini(env)
  env.renew:disconnect()
end

local function filter(input, env)
  local context = env.engine.context
  local segment = context.composition:back()
  if segment and segment:has_tag("zelk_parts") then
    for candidate in input:iter() do
      local comment = parts(candidate.text)
      yield(comment and ShadowCandidate(candidate, candidate.type, candidate.text, comment)
        or candidate)
    end
    return
  end
  local on = splits ~= nil and context:get_option("zelk_split")
  local first = context:get_option("zelk_split_first")
  local seed = context:get_option("zelk_split_vary") and env.seed or nil
  for candidate in input:iter() do
    -- A split is not split again (the filter twice in a schema).
    local text = on and candidate.type ~= "zelk" and utf8.len(candidate.text)
      and split(candidate.text, seed)
    if not text then
      yield(candidate)
    else
      local made = Candidate("zelk", candidate.start, candidate._end, text, "拆")
      if first then
        yield(made)
        yield(candidate)
      else
        yield(candidate)
        yield(made)
      end
    end
  end
end

-- The filter, and the split alone, which the tests compare with zelk-split's.
return { init = init, func = filter, fini = fini, split = split }
