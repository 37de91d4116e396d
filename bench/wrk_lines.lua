-- wrk: each request a random line of BENCH_LINES after BENCH_PREFIX; counts the answers
-- holding "True" (acknowledged scores) and prints them at the end.
local lines = {}
local prefix = os.getenv("BENCH_PREFIX")
for l in io.lines(os.getenv("BENCH_LINES")) do lines[#lines + 1] = l end
math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16))
ok = 0
request = function()
  return wrk.format("GET", prefix .. lines[math.random(#lines)])
end
response = function(status, headers, body)
  if body:find("True", 1, true) then ok = ok + 1 end
end
local threads = {}
setup = function(t) threads[#threads + 1] = t end
done = function(summary, latency, requests)
  local n = 0
  for _, t in ipairs(threads) do n = n + t:get("ok") end
  io.write(string.format("acknowledged %d\n", n))
end
